#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

namespace vn::sys {

// The stand-in for the current user's registry key of the maker
// ("Software\<organisation>\<application>"): a native settings store that
// other tools can read. On Linux an ini file under the user's config folder:
// <base>/<organisation>/<application>.conf.
class RegistryStore {
public:
    static constexpr const char* kOrganisation = "Velkora";
    static constexpr const char* kApplication = "Velkora Nuvesta";

    explicit RegistryStore(const QString& organisation = QLatin1String(kOrganisation),
                           const QString& application = QLatin1String(kApplication));
    ~RegistryStore();

    // Folder the stores live in (the user's config folder unless overridden;
    // tests point it at a temporary folder). An empty path clears the override.
    static void setBasePath(const QString& path);
    static QString basePath();
    QString fileName() const;

    // A sub-key ("msSQL"); path parts separated by '/' or '\'.
    RegistryStore subKey(const QString& name) const;

    void setString(const QString& name, const QString& value);
    QString string(const QString& name, const QString& def = {}) const;
    // Stored as 1/0 like a registry DWORD; "true"/"false" are read as well.
    void setBool(const QString& name, bool value);
    bool boolean(const QString& name, bool def = false) const;

    bool contains(const QString& name) const;
    void remove(const QString& name);
    QStringList valueNames() const;
    QStringList subKeyNames() const;

    // Writes pending changes; false (with errorString) when the file could
    // not be written.
    bool sync();
    QString errorString() const;

private:
    RegistryStore(std::shared_ptr<QSettings> settings, QString group);
    template <typename F>
    auto inGroup(F&& f) const;

    std::shared_ptr<QSettings> m_settings;
    QString m_group;
};

}  // namespace vn::sys
