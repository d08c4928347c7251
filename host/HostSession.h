#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

struct HostOptions;

// The host's own database session: the connection the plug-in attaches to.
// Its handle number N is the Qt SQL connection "host-connection-N".
class HostSession {
public:
    static constexpr int Handle = 1;

    // Opens the connection and sets the session up as the ERP does
    // (role, language settings, current company). Throws std::runtime_error.
    explicit HostSession(const HostOptions &options);
    ~HostSession();

    // Leaves the connection parameters for the plug-in in the hand-over table.
    // Only LANGUAGE and DEFAULT COMPANY: never an account or a password.
    void writeHandOver(int language, int company);
    // Names the folder of supplier files (PASTA ARQUIVOS), where the
    // library's file dialog opens first.
    void writeFilesFolder(const QString &folder);

    QSqlDatabase database() const;

private:
    void exec(const QString &sql, const QVariantList &values = {});
    QString m_connection;
};
