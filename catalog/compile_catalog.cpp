// Compiles the reviewed catalog texts into KxmSQLAyar.data.
//   compile_catalog -o <output> --tables <files...> --procedures <files...>
// Files are read in the order given: that order numbers tables and columns.
#include "common/SchemaCatalog.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

// Returns false only when the file cannot be opened, and then leaves *text as it was. Bytes that
// are not valid UTF-8 don't fail here; they are decoded to replacement characters.
bool readText(const QString& path, QString* text)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *text = QString::fromUtf8(f.readAll());
    return true;
}

void report(const QStringList& errors)
{
    for (const QString& e : errors)
        std::fprintf(stderr, "compile_catalog: %s\n", e.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString output;
    QStringList tableFiles;
    QStringList procedureFiles;
    QStringList* list = nullptr;
    // A switch selects the list that the following names go to, so "-o out --tables a b
    // --procedures c" gives tables {a, b} and procedures {c}. Repeating a switch adds to its list,
    // and names before the first one are dropped.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-o") && i + 1 < args.size())
            output = args[++i];
        else if (args[i] == QLatin1String("--tables"))
            list = &tableFiles;
        else if (args[i] == QLatin1String("--procedures"))
            list = &procedureFiles;
        else if (list)
            *list << args[i];
    }
    // Procedures may be left out, tables may not. Exit code 2 means wrong usage, 1 a failed
    // compilation.
    if (output.isEmpty() || tableFiles.isEmpty()) {
        std::fprintf(stderr, "usage: compile_catalog -o <output> --tables <files...> --procedures <files...>\n");
        return 2;
    }

    vn::database::SchemaCatalog catalog;
    // Errors are gathered over all files, so one run reports them together.
    QStringList errors;
    // Tables are parsed before procedures, whatever order the switches came in.
    for (const QString& f : tableFiles) {
        QString text;
        if (!readText(f, &text))
            errors << f + QStringLiteral(": okunamadı");
        else
            catalog.parseTables(text, f, &errors);
    }
    for (const QString& f : procedureFiles) {
        QString text;
        if (!readText(f, &text))
            errors << f + QStringLiteral(": okunamadı");
        else
            catalog.parseProcedure(text, f, &errors);
    }
    // Runs after the last file has been parsed; a single error from any step stops the catalog
    // from being written.
    errors << catalog.validate();
    if (!errors.isEmpty()) {
        report(errors);
        return 1;
    }
    QString error;
    if (!catalog.write(output, &error)) {
        report({error});
        return 1;
    }
    return 0;
}
