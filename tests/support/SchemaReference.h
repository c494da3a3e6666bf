#pragma once

// Shared by the schema tests: the shipped catalog and the reference list of
// the tables and columns the program relies on.
#include "common/SchemaCatalog.h"

#include <QStringList>

#include <vector>

namespace vn::database::test {

struct ReferenceTable {
    const char* name;
    bool root;
    const char* columns;  // blank-separated; "*" marks the identity key
};

const std::vector<ReferenceTable>& referenceTables();
QStringList referenceColumns(const ReferenceTable& table);
// The catalog beside the test executable (built with it).
const SchemaCatalog& shippedCatalog();

}  // namespace vn::database::test
