#pragma once

#include <QString>
#include <QStringList>

// Command-line options of the host program.
struct HostOptions {
    QString sqliteDir;          // --database DIR: embedded SQLite database (main.db + schema files)
    QString postgres;           // --postgres "host=... port=... user=... dbname=...": server database
    QString passwordFile;       // --password-file FILE: the server password, in a file only its owner may read
    QString library;            // --library PATH: the plug-in to load
    int language = 1;           // --language N: LANGUAGE hand-over row
    int company = 1;            // --company N: DEFAULT COMPANY hand-over row and the host's own company
    bool modal = true;          // --modal / --modeless
    QString screenshot;         // --screenshot FILE: PNG of the library's top window once shown
    int quitAfterMs = -1;       // --quit-after MS: close every window and stop after MS milliseconds
    bool help = false;          // --help: print the options and stop

    // Parses `args` (without the program name); on a bad option returns false and sets `error`.
    bool parse(const QStringList &args, QString *error);
    static QString usage();
};
