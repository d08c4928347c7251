/*
 * Stands in for the import's lookups in tests, answering from public in-memory tables that a test
 * can change before or between calls. Keys arrive as UTF-8 views and are converted to QString
 * before the search. The three integration lookups also log each call, and box announcements are
 * kept block by block, so a test can check both the answers and which questions were asked.
 */
#pragma once

#include "ConsultaImportacao.h"
#include "LinhaArquivo.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace zorva::productimport::teste {

// Lookups over plain tables, counting the integration queries so tests can
// see the memories at work.
class ConsultaFalsa : public ConsultaImportacao
{
public:
    // Keys match as text, so the codes with a leading zero need entries of their own to reach the
    // same product.
    QHash<QString, qint64> produtos{{QStringLiteral("1001"), 501},
                                    {QStringLiteral("1002"), 502},
                                    {QStringLiteral("01001"), 501},
                                    {QStringLiteral("01002"), 502}};
    // Box number to the text returned for it; empty by default, so no box counts as already
    // imported.
    QHash<QString, QString> caixasImportadas;
    QSet<QString> fornecedores{QStringLiteral("45987123000104")};
    // The key is the supplier, a bar and the number as Decimal writes it, so an entry must use
    // that same form.
    QSet<QString> especies{QStringLiteral("45987123000104|1")};
    QSet<QString> idades{QStringLiteral("45987123000104|2")};
    QStringList consultasIntegracao;
    QList<QStringList> caixasAntecipadas; // each announced block

    // The first argument is ignored: a code gives the same product whatever is passed there.
    std::optional<qint64> sequencialProduto(qint64, QByteArrayView codigo) override
    {
        const auto it = produtos.constFind(textoDeUtf8(codigo));
        return it == produtos.cend() ? std::nullopt : std::optional<qint64>(*it);
    }
    std::optional<QString> arquivoCaixaImportada(QByteArrayView caixa) override
    {
        const auto it = caixasImportadas.constFind(textoDeUtf8(caixa));
        return it == caixasImportadas.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    void anteciparCaixas(std::span<const QByteArrayView> caixas) override
    {
        // Only records the block, in the order given; it does not affect what
        // arquivoCaixaImportada answers. The texts are copies, so they outlive the caller's views.
        QStringList bloco;
        for (const QByteArrayView caixa : caixas)
            bloco.append(textoDeUtf8(caixa));
        caixasAntecipadas.append(bloco);
    }
    bool fornecedorIntegracao(QByteArrayView cnpjUtf8) override
    {
        const QString cnpj = textoDeUtf8(cnpjUtf8);
        // Logged before the search, so a lookup that finds nothing is recorded as well, and a
        // repeated one appears twice.
        consultasIntegracao.append(QStringLiteral("fornecedor ") + cnpj);
        return fornecedores.contains(cnpj);
    }
    bool especieIntegracao(QByteArrayView cnpjUtf8, const Decimal &especie) override
    {
        const QString cnpj = textoDeUtf8(cnpjUtf8);
        consultasIntegracao.append(QStringLiteral("especie ") + cnpj + u'|' + especie.toString());
        return especies.contains(cnpj + u'|' + especie.toString());
    }
    bool idadeIntegracao(QByteArrayView cnpjUtf8, const Decimal &idade) override
    {
        const QString cnpj = textoDeUtf8(cnpjUtf8);
        consultasIntegracao.append(QStringLiteral("idade ") + cnpj + u'|' + idade.toString());
        return idades.contains(cnpj + u'|' + idade.toString());
    }
};

} // namespace zorva::productimport::teste
