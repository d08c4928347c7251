#pragma once
// What the framework's window tests share: a database with the host schema
// and a small fixture table, "Data_Base" attached to it, the shared
// translation dispatcher, the grid components, a folder for the tests' own
// window definitions, and the rights of the session's user.
#include "HostStatements.h"
#include "QtPrinters.h"
#include "TestDatabase.h"

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Query.h>
#include <grid/GridComponents.h>
#include <lang/LangDispatcher.h>
#include <ui/Definition.h>
#include <ui/Guard.h>
#include <ui/Screen.h>
#include <ui/ScriptedDialogs.h>

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class AmbienteJanelas : public ::testing::Test {
protected:
    AmbienteJanelas()
    {
        zorva::grid::registerComponents();
        db = std::make_unique<zorva::data::Database>(QStringLiteral("Data_Base"));
        db->attach(1);
        modulo.setObjectName(QStringLiteral("DataModule_Library"));
        dispatcher = new zorva::lang::LangDispatcher(&modulo);
        dispatcher->setObjectName(QStringLiteral("siLangDispatcher_Main"));
        zorva::ui::Screen::add(&modulo);
        zorva::ui::DefinitionStore::addLocation(pasta.path());
        // What reaches the error window is kept for the test to see.
        anterior = zorva::ui::setExceptionHandler([this](QObject *, const std::exception &e) {
            const auto *d = dynamic_cast<const zorva::data::DataError *>(&e);
            erros << (d ? d->message() : QString::fromUtf8(e.what()));
        });
        exec(QStringLiteral("CREATE TABLE zorva_ven.teste_produto (codigo NUMERIC(10) NOT NULL PRIMARY KEY, "
                            "nome VARCHAR(60), valor NUMERIC(12,2))"));
        exec(QStringLiteral("INSERT INTO zorva_ven.teste_produto (codigo, nome, valor) VALUES "
                            "(1, 'Picanha', 59.9), (2, 'Alcatra 50%', 42.5), (3, 'Costela O''Neil', 29.9)"));
    }
    ~AmbienteJanelas() override
    {
        zorva::ui::setExceptionHandler(anterior);
        zorva::ui::DefinitionStore::removeLocation(pasta.path());
        zorva::ui::Screen::remove(&modulo);
    }

    void escreveDefinicao(const QString &classe, const QByteArray &json)
    {
        QFile file(pasta.filePath(classe + QStringLiteral(".json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

    void exec(const QString &sql, const QVariantList &values = {})
    {
        zorva::testsupport::hostExec(host.db(), sql, values);
    }
    QVariant valor(const QString &sql) { return zorva::testsupport::hostValue(host.db(), sql); }
    // The table's names in key order, joined by '|'.
    QString nomes()
    {
        QSqlQuery q(host.db());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT nome FROM zorva_ven.teste_produto ORDER BY codigo")));
        QStringList n;
        while (q.next())
            n << q.value(0).toString();
        return n.join(u'|');
    }

    // Rights of the session's user: 1 denies.
    void direitos(int noInsert, int noUpdate, int noDelete)
    {
        exec(QStringLiteral("DELETE FROM zorva.usuario_direito"));
        zorva::data::Query q(*db);
        q.setSql(QStringLiteral("INSERT INTO zorva.usuario_direito (usuario, no_insert, no_update, no_delete) "
                                "SELECT upper(usuario_banco()), :i, :u, :d FROM DUAL"));
        q.paramByName(QStringLiteral("i")).setAsInteger(noInsert);
        q.paramByName(QStringLiteral("u")).setAsInteger(noUpdate);
        q.paramByName(QStringLiteral("d")).setAsInteger(noDelete);
        q.execSql();
    }

    // Runs `passo` once the next modal loop runs.
    static void quandoModal(std::function<void()> passo) { QTimer::singleShot(0, std::move(passo)); }

    zorva::testsupport::TestDatabase host;
    std::unique_ptr<zorva::data::Database> db;
    QObject modulo;
    zorva::lang::LangDispatcher *dispatcher = nullptr;
    QTemporaryDir pasta;
    zorva::ui::ScriptedDialogs dialogos;
    QStringList erros;
    zorva::ui::ExceptionHandler anterior;
};
