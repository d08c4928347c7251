// zorva-host: the ERP's part in front of the plug-in. It owns the
// QApplication and the database session, loads the library and calls
// DBSync, Ex_F_ImportacaoProduto and LibExit in the order the ERP does.
#include "HostOptions.h"
#include "HostSession.h"
#include "PluginLoader.h"
#include "ProgramStart.h"

#include <files/WholeFile.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

QWidget *libraryTopWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow())
            return w;
    return nullptr;
}

enum class Picture { Pending, Saved, Failed };

// Saves a picture of the library's window as soon as one is shown, and says
// so; `*picture` tells what became of it.
void scheduleScreenshot(const QString &file, Picture *picture)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, file, picture] {
        QWidget *w = libraryTopWindow();
        if (!w)
            return;
        timer->stop();
        // Encoded in memory and written whole: a picture cut by a full disk
        // is told, not left behind.
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        QString reason = QStringLiteral("cannot encode the picture");
        if (w->grab().save(&png, "PNG") && zorva::files::writeWholeFile(file, png.data(), &reason)) {
            *picture = Picture::Saved;
            std::printf("zorva-host: the library's window is saved to %s\n", qPrintable(file));
            std::fflush(stdout);
        } else {
            *picture = Picture::Failed;
            std::fprintf(stderr, "zorva-host: cannot write %s: %s\n", qPrintable(file), qPrintable(reason));
        }
        timer->deleteLater();
    });
    timer->start();
}

void scheduleQuit(int ms)
{
    // Closing the windows ends a modal loop, or the host's own loop once the
    // last one has gone, as a user's closing does. The library lets events
    // through while it builds a window, so the time may come before its
    // first window shows: from then on every window shown is closed.
    static const auto closeVisible = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
    };
    auto *timer = new QTimer(qApp);
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, timer, closeVisible);
    QTimer::singleShot(ms, timer, [timer] {
        closeVisible();
        timer->start();
    });
}

// Ends the host's own loop when the library's last window has gone, closed
// or hidden (the library hides the windows it keeps for later use).
class LastWindowWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow()) {
            QTimer::singleShot(0, this, [] {
                if (!libraryTopWindow())
                    QCoreApplication::quit();
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char **argv)
{
    zorva::tools::startProgram();
    // QApplication aborts the process where it finds no display: --help is
    // answered before it, and without a display (nor QT_QPA_PLATFORM, nor
    // Qt's own -platform option) a faulty option and the want of one are
    // refused before it. Elsewhere Qt's options (-style ...) read as unknown
    // until QApplication takes them off, so the options are read below.
    {
        QStringList args;
        bool platform = false;
        for (int i = 1; i < argc; ++i) {
            args << QString::fromLocal8Bit(argv[i]);
            platform |= args.last() == QLatin1String("-platform") || args.last() == QLatin1String("--platform");
        }
        HostOptions early;
        QString fault;
        const bool parsed = early.parse(args, &fault);
        if (parsed && early.help) {
            std::fputs(qPrintable(HostOptions::usage()), stdout);
            return 0;
        }
        if (!platform && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
            && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            if (!parsed)
                std::fprintf(stderr, "zorva-host: %s\n%s", qPrintable(fault), qPrintable(HostOptions::usage()));
            else
                std::fputs("zorva-host: there is no display to show the window on (DISPLAY and WAYLAND_DISPLAY are "
                           "unset): run it on a desktop, or headless with QT_QPA_PLATFORM=offscreen and --screenshot "
                           "FILE\n",
                           stderr);
            return 2;
        }
    }
    QApplication app(argc, argv);
    HostOptions options;
    QString error;
    QStringList args = app.arguments();
    args.removeFirst();
    if (!options.parse(args, &error)) {
        std::fprintf(stderr, "zorva-host: %s\n%s", qPrintable(error), qPrintable(HostOptions::usage()));
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(HostOptions::usage()), stdout);
        return 0;
    }
    if (options.library.isEmpty())
        options.library = PluginLoader::defaultPath();

    // The exports raise their failures as exceptions whose code lives in the
    // plug-in: each is reported (and destroyed) before the library unloads.
    std::unique_ptr<HostSession> session;
    std::unique_ptr<PluginLoader> plugin;
    auto report = [](const char *step) {
        try {
            throw;
        } catch (const std::exception &e) {
            std::fprintf(stderr, "zorva-host: %s: %s\n", step, e.what());
        } catch (...) {
            std::fprintf(stderr, "zorva-host: %s: unknown failure\n", step);
        }
        return 1;
    };
    int rc = 0;
    try {
        session = std::make_unique<HostSession>(options);
        session->writeHandOver(options.language, options.company);
        // The demo keeps its sample supplier files next to its SQLite database;
        // with a server database, in demo/arquivos of the folder the host runs
        // in, where ./run.sh makes them (zorva-demo-imports takes them there too).
        const QDir arquivos(options.postgres.isEmpty() ? QDir(options.sqliteDir).filePath(QStringLiteral("arquivos"))
                                                       : QStringLiteral("demo/arquivos"));
        if (arquivos.exists())
            session->writeFilesFolder(arquivos.absolutePath());
        plugin = std::make_unique<PluginLoader>(options.library);
    } catch (...) {
        return report("start");
    }

    Picture picture = Picture::Pending;
    if (!options.screenshot.isEmpty())
        scheduleScreenshot(options.screenshot, &picture);
    if (options.quitAfterMs >= 0)
        scheduleQuit(options.quitAfterMs);

    try {
        plugin->dbSync(0, HostSession::Handle, 0);
        plugin->importacaoProduto(0, options.modal ? 1 : 0);
        if (!options.modal && libraryTopWindow()) {
            LastWindowWatch watch;
            app.installEventFilter(&watch);
            app.exec();
            app.removeEventFilter(&watch);
        }
    } catch (...) {
        rc = report("plug-in");
    }
    // The library frees its windows while QApplication lives, then unloads.
    try {
        plugin->libExit();
    } catch (...) {
        rc = report("LibExit");
    }
    plugin.reset();
    session.reset();
    // A picture asked for and not saved fails a run that went well otherwise.
    if (!options.screenshot.isEmpty() && picture != Picture::Saved && rc == 0) {
        if (picture == Picture::Pending)
            std::fprintf(stderr, "zorva-host: cannot write %s: the library showed no window\n",
                         qPrintable(options.screenshot));
        rc = 1;
    }
    return rc;
}
