/*
 * Translates the stored STATUS and LAYOUT values of an import into what the windows work with: a
 * letter to compare, the answer for the guards, the warning texts, the list colour and the layout
 * box entry. The functions share no mutable state; SituacaoDe comes first, since the guard and the
 * colour expect its letter.
 */
#include "SituacaoImportacao.h"

#include <array>

namespace zorva::productimport {

namespace {

// Entries of the layout box and the LAYOUT each stands for, in box order.
constexpr std::array<const char *, 4> kLayouts{"206", "CSV", "218", "251"};

} // namespace

QChar SituacaoDe(const QVariant &status)
{
    const QString texto = status.isNull() ? QString() : status.toString();
    // The emptiness test keeps at(0) within the text; a stored "D" gives 'D'.
    return texto.isEmpty() ? QChar() : texto.at(0);
}

bool PendenteOuDivergente(QChar situacao)
{
    return situacao == situacao::Pendente || situacao == situacao::Divergente;
}

QString MensagemSituacaoNaoPermitida(OperacaoCabecalho operacao)
{
    const char *acao = "";
    switch (operacao) {
    case OperacaoCabecalho::Exclusao: acao = "A Exclusão"; break;
    case OperacaoCabecalho::Cancelamento: acao = "O Cancelamento"; break;
    case OperacaoCabecalho::RemocaoArquivos: acao = "A remoção de arquivos"; break;
    case OperacaoCabecalho::InclusaoArquivos: acao = "A inclusão de arquivos"; break;
    }
    // The chosen subject replaces %1, so each one carries its own article.
    return QStringLiteral("ATENÇÃO! %1 poderá ser feita somente para registros \"Pendentes\" e \"Divergentes\". "
                          "Por favor verifique.")
        .arg(QString::fromUtf8(acao));
}

QString MensagemDesfazerSomenteImportado()
{
    return QStringLiteral("ATENÇÃO! Para Desfazer a Importação a importação de produtos") + QStringLiteral("\r\n")
        + QStringLiteral("deverá estar com a situação Importado. Por favor verifique.");
}

QString MensagemAlteradaPorOutroUsuario()
{
    return QStringLiteral("ATENÇÃO! A importação foi alterada por outro usuário. Por favor verifique.");
}

QString MensagemArquivoRemovidoPorOutroUsuario()
{
    return QStringLiteral("ATENÇÃO! O arquivo selecionado já foi removido por outro usuário. Por favor verifique.");
}

QColor CorSituacao(QChar situacao)
{
    if (situacao == situacao::Pendente)
        return QColor(Qt::black);
    if (situacao == situacao::Cancelado)
        return QColor(Qt::red);
    if (situacao == situacao::Importado)
        return QColor(Qt::blue);
    if (situacao == situacao::Divergente)
        return QColor(0x80, 0x00, 0x80); // the platform's purple
    return {};
}

QString LayoutDoItem(int indice)
{
    // Bounds are checked while the index is still signed: -1 cast to size_t would be a huge
    // position.
    return indice >= 0 && indice < int(kLayouts.size()) ? QString::fromLatin1(kLayouts[size_t(indice)]) : QString();
}

int ItemDoLayout(const QString &layout)
{
    for (size_t i = 0; i < kLayouts.size(); ++i)
        if (layout == QLatin1String(kLayouts[i]))
            return int(i);
    // The round trip is therefore not exact: "999" gives entry 0, which LayoutDoItem turns into
    // "206".
    return 0;
}

} // namespace zorva::productimport
