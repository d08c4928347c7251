#include "ApoioBench.h"

#include "GeradorAmostras.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

namespace zorva::bench {

QString gravarArquivoCaixas(const QTemporaryDir &pasta, int linhas, qint64 *tamanho)
{
    samplegen::GeradorAmostras::Opcoes opcoes;
    opcoes.layout = 0;
    opcoes.linhas = linhas;
    opcoes.abate = true;
    opcoes.pallet = true;
    const QByteArray bytes = samplegen::GeradorAmostras::arquivo(samplegen::GeradorAmostras::linhas(opcoes), {});
    const QString caminho = pasta.filePath(QStringLiteral("caixas-447.txt"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    if (tamanho)
        *tamanho = bytes.size();
    return caminho;
}

int porBackend(const QString &qual, const std::function<bool(const char *)> &medir)
{
    bool ok = true;
    try {
        if (qual != QLatin1String("postgres"))
            ok = medir("sqlite") && ok;
        if (qual != QLatin1String("sqlite")) {
            if (qEnvironmentVariableIsEmpty("ZORVA_PG_HOST"))
                std::printf("postgres skipped: ZORVA_PG_HOST is not set (source scripts/pg-cluster.sh)\n");
            else
                ok = medir("postgres") && ok;
        }
    } catch (const std::exception &e) {
        std::printf("failed: %s\n", e.what());
        return 1;
    }
    return ok ? 0 : 1;
}

void executar(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().toStdString());
}

} // namespace zorva::bench
