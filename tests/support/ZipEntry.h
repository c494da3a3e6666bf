#pragma once

// Reading the parts of zip packages (ODF documents, xlsx workbooks) in tests.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <zip.h>

namespace vn::test {

// Names of the package's entries, in their order.
inline QStringList zipEntries(const QString& path)
{
    QStringList out;
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return out;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        out << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    zip_close(z);
    return out;
}

// The unpacked bytes of one entry; empty when missing. *stored: whether the
// entry is kept uncompressed.
inline QByteArray zipEntry(const QString& path, const QString& name, bool* stored = nullptr)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, name.toUtf8().constData(), 0, &st) == 0) {
        if (stored)
            *stored = st.comp_method == ZIP_CM_STORE;
        if (zip_file_t* f = zip_fopen_index(z, st.index, 0)) {
            out.resize(qsizetype(st.size));
            const zip_int64_t got = zip_fread(f, out.data(), st.size);
            out.resize(got < 0 ? 0 : qsizetype(got));
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

}  // namespace vn::test
