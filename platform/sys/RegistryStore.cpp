/*
 * Keeps named values in a settings file, nested in groups the way registry keys are. A store and
 * the sub-keys taken from it share one QSettings and differ only in their group path. Reads and
 * writes of values go through inGroup(), which enters that group and leaves it again, so the
 * shared object is back at its root between calls.
 */
#include "platform/sys/RegistryStore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace vn::sys {

namespace {

// Read when a store is constructed, so changing it does not move stores already open.
QString g_basePath;

// Drops empty parts, so "\msSQL\x/" and "msSQL/x" name the same group.
QString cleanGroup(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

}  // namespace

void RegistryStore::setBasePath(const QString& path)
{
    g_basePath = path;
}

QString RegistryStore::basePath()
{
    return g_basePath.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                : g_basePath;
}

RegistryStore::RegistryStore(const QString& organisation, const QString& application)
    : m_settings(std::make_shared<QSettings>(
          basePath() + u'/' + organisation + u'/' + application + QStringLiteral(".conf"), QSettings::NativeFormat))
{
}

RegistryStore::RegistryStore(std::shared_ptr<QSettings> settings, QString group)
    : m_settings(std::move(settings))
    , m_group(std::move(group))
{
}

// Copies (sub-keys) share one QSettings, which writes itself out when the
// last of them goes.
RegistryStore::~RegistryStore() = default;

// Must stand ahead of the methods that call it, because its auto return type is known only from
// the body.
template <typename F>
auto RegistryStore::inGroup(F&& f) const
{
    // Ends the group on every way out of f, exceptions included. A group left open would put the
    // next access through another copy inside it.
    struct Guard {
        QSettings& s;
        bool on;
        ~Guard()
        {
            if (on)
                s.endGroup();
        }
    } guard{*m_settings, !m_group.isEmpty()};
    if (guard.on)
        m_settings->beginGroup(m_group);
    return f(*m_settings);
}

QString RegistryStore::fileName() const
{
    return m_settings->fileName();
}

RegistryStore RegistryStore::subKey(const QString& name) const
{
    const QString sub = cleanGroup(name);
    return RegistryStore(m_settings, m_group.isEmpty() ? sub : m_group + u'/' + sub);
}

void RegistryStore::setString(const QString& name, const QString& value)
{
    inGroup([&](QSettings& s) { s.setValue(name, value); });
}

QString RegistryStore::string(const QString& name, const QString& def) const
{
    return inGroup([&](QSettings& s) { return s.value(name, def).toString(); });
}

void RegistryStore::setBool(const QString& name, bool value)
{
    inGroup([&](QSettings& s) { s.setValue(name, value ? 1 : 0); });
}

bool RegistryStore::boolean(const QString& name, bool def) const
{
    return inGroup([&](QSettings& s) {
        const QVariant v = s.value(name);
        if (!v.isValid())
            return def;
        // Going by the text reads 1, "true" and " FALSE " alike. Other numbers are true unless 0,
        // and text such as "abc" gives def.
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        bool ok = false;
        const int n = t.toInt(&ok);
        return ok ? n != 0 : def;
    });
}

bool RegistryStore::contains(const QString& name) const
{
    return inGroup([&](QSettings& s) { return s.contains(name); });
}

void RegistryStore::remove(const QString& name)
{
    // An empty name removes everything in the current group, as QSettings defines it.
    inGroup([&](QSettings& s) { s.remove(name); });
}

QStringList RegistryStore::valueNames() const
{
    return inGroup([&](QSettings& s) { return s.childKeys(); });
}

QStringList RegistryStore::subKeyNames() const
{
    return inGroup([&](QSettings& s) { return s.childGroups(); });
}

bool RegistryStore::sync()
{
    m_settings->sync();
    // The status belongs to the shared QSettings, so a failure met through another sub-key can
    // show here too.
    return m_settings->status() == QSettings::NoError;
}

QString RegistryStore::errorString() const
{
    switch (m_settings->status()) {
    case QSettings::NoError:
        return {};
    case QSettings::AccessError:
        return QStringLiteral("%1 yazılamadı: erişim hatası.").arg(m_settings->fileName());
    case QSettings::FormatError:
        return QStringLiteral("%1 okunamadı: biçim hatası.").arg(m_settings->fileName());
    }
    return {};
}

}  // namespace vn::sys
