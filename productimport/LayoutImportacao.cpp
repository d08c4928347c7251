#include "LayoutImportacao.h"

#include "Conversao.h"
#include "ErroConversao.h"
#include "Layout218.h"
#include "Layout251.h"
#include "LayoutCSV.h"
#include "LayoutPadrao.h"

namespace zorva::productimport {

namespace {

const char kCodigoNaoInformado[] = "Código do Produto não informado";
const char kMinimoCaracteres[] = "Não possui a quantidade mínima de caracteres necessários.";
const char kCaixaLonga[] = "Número da caixa com mais de %1 caracteres.";

} // namespace

std::unique_ptr<LayoutImportacao> LayoutImportacao::criar(int indice, ConsultaImportacao &consulta,
                                                          ContextoImportacao contexto)
{
    switch (indice) {
    case Padrao:
        return std::make_unique<LayoutPadrao>(consulta, std::move(contexto));
    case CSV:
        return std::make_unique<LayoutCSV>(consulta, std::move(contexto));
    case Posicoes218:
        return std::make_unique<Layout218>(consulta, std::move(contexto));
    case Posicoes251:
        return std::make_unique<Layout251>(consulta, std::move(contexto));
    default:
        return nullptr;
    }
}

LayoutImportacao::LayoutImportacao(ConsultaImportacao &consulta, ContextoImportacao contexto)
    : m_consulta(consulta), m_contexto(std::move(contexto))
{
}

LayoutImportacao::~LayoutImportacao() = default;

ResultadoMapeamento LayoutImportacao::mapear(const QString &linha, int numero)
{
    const QString codigo = aparado(linha, campoProduto());
    const std::optional<qint64> sequencial = m_consulta.sequencialProduto(m_contexto.codigoFornecedor, codigo);
    if (!sequencial)
        return {std::nullopt, produtoNaoConfigurado(posicaoProdutoArmazenamento(), codigo, numero)};
    ItemImportado item = montarItem(linha, numero);
    item.codigoProdutoArquivo = codigo;
    item.sequencialProduto = *sequencial;
    return {std::move(item), std::nullopt};
}

void LayoutImportacao::verificar(const QStringList &linhas, QList<Inconsistencia> &saida,
                                 const std::function<void(Passagem, int)> &progresso)
{
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        verificarEstrutura(linhas.at(i), int(i + 1), saida);
        if (progresso)
            progresso(Passagem::Estrutura, int(i + 1));
    }
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (i % kLinhasPorBloco == 0) {
            QStringList caixas;
            for (const QString &linha : linhas.mid(i, kLinhasPorBloco)) {
                if (std::optional<QString> caixa = caixaDaLinha(linha))
                    caixas.append(std::move(*caixa));
            }
            m_consulta.anteciparCaixas(caixas);
        }
        verificarConteudo(linhas.at(i), int(i + 1), saida);
        if (progresso)
            progresso(Passagem::Conteudo, int(i + 1));
    }
}

std::optional<QString> LayoutImportacao::caixaDaLinha(QStringView linha) const
{
    const Passo &passo = passoCaixa();
    const QStringView valor = aparar(texto(linha, passo.campo));
    if (!valorInformado(passo, valor))
        return std::nullopt;
    QString chave = chaveCaixa(valor);
    if (chave.size() > kTamanhoCaixa)
        return std::nullopt;
    return chave;
}

void LayoutImportacao::verificarTamanho(const RegraTamanho &regra, QStringView linha, int numero,
                                        QList<Inconsistencia> &saida) const
{
    const qsizetype tamanho = regra.linhaAparada ? aparar(linha).size() : linha.size();
    if (tamanho < regra.minimo)
        adicionar(saida, numero, regra.posicaoMinimo, {}, QString::fromUtf8(kMinimoCaracteres));
    else if (regra.maximo > 0 && tamanho > regra.maximo)
        adicionar(saida, numero, regra.posicaoMaximo, {}, QString::fromUtf8(regra.mensagemMaximo));
}

QStringView LayoutImportacao::texto(QStringView linha, const Campo &campo) const
{
    return linha.mid(campo.inicio - 1, campo.tamanho);
}

QString LayoutImportacao::chaveCaixa(QStringView caixaAparada) const
{
    return caixaAparada.toString();
}

const char *LayoutImportacao::posicaoProdutoArmazenamento() const
{
    return campoProduto().posicao;
}

void LayoutImportacao::executarPassos(std::span<const Passo> passos, QStringView linha, int numero,
                                      QList<Inconsistencia> &saida)
{
    for (const Passo &passo : passos) {
        const QStringView valor = aparar(texto(linha, passo.campo));
        const bool informado = valorInformado(passo, valor);
        switch (passo.teste) {
        case Passo::Teste::Obrigatorio:
            if (!informado)
                adicionar(saida, numero, passo.campo.posicao, valor, QString::fromUtf8(passo.mensagem));
            break;
        case Passo::Teste::Caixa:
            if (!informado) {
                adicionar(saida, numero, passo.campo.posicao, valor, QString::fromUtf8(passo.mensagem));
            } else if (chaveCaixa(valor).size() > kTamanhoCaixa) {
                // It could not be stored; a lookup of it would only cost.
                adicionar(saida, numero, passo.campo.posicao, valor.left(kTamanhoCaixa + 5),
                          QString::fromUtf8(kCaixaLonga).arg(kTamanhoCaixa));
            } else if (const auto arquivo = m_consulta.arquivoCaixaImportada(chaveCaixa(valor))) {
                adicionar(saida, numero, passo.campo.posicao, valor,
                          QStringLiteral("A Caixa número (") + valor.toString() + QStringLiteral(") já foi importada no arquivo (")
                              + *arquivo + u')');
            }
            break;
        case Passo::Teste::Produto:
            if (!informado)
                adicionar(saida, numero, passo.campo.posicao, valor, QString::fromUtf8(kCodigoNaoInformado));
            else if (!m_consulta.sequencialProduto(m_contexto.codigoFornecedor, valor.toString()))
                saida.append(produtoNaoConfigurado(passo.campo.posicao, valor, numero));
            break;
        }
    }
}

bool LayoutImportacao::valorInformado(const Passo &passo, QStringView valor)
{
    return !valor.isEmpty() && (passo.zeros == nullptr || valor != QLatin1String(passo.zeros));
}

void LayoutImportacao::adicionar(QList<Inconsistencia> &saida, int numero, const char *posicao,
                                 QStringView conteudo, const QString &erro) const
{
    saida.append({m_contexto.nomeArquivo, numero, QString::fromUtf8(posicao), conteudo.toString(), erro});
}

Inconsistencia LayoutImportacao::produtoNaoConfigurado(const char *posicao, QStringView codigo, int numero) const
{
    return {m_contexto.nomeArquivo, numero, QString::fromUtf8(posicao), codigo.toString(),
            QStringLiteral("Produto (") + codigo.toString()
                + QStringLiteral(") não configurado para o fornecedor (Cadastro de Materiais -> Aba Compra -> "
                                 "Grupo Fornecedores)!  Linha (")
                + QString::number(numero) + u')'};
}

QString LayoutImportacao::aparado(QStringView linha, const Campo &campo) const
{
    return aparar(texto(linha, campo)).toString();
}

Decimal LayoutImportacao::numero(QStringView linha, const Campo &campo, int numeroLinha) const
{
    const QStringView valor = aparar(texto(linha, campo));
    const std::optional<Decimal> numero = Decimal::parse(valor);
    if (!numero)
        throw ErroConversao(ErroConversao::Tipo::Numero, valor.toString(), numeroLinha,
                            QString::fromUtf8(campo.posicao));
    return *numero;
}

qint64 LayoutImportacao::inteiro(QStringView linha, const Campo &campo, int numeroLinha) const
{
    const QStringView valor = aparar(texto(linha, campo));
    const std::optional<qint64> numero = lerInteiro(valor);
    if (!numero)
        throw ErroConversao(ErroConversao::Tipo::Inteiro, valor.toString(), numeroLinha,
                            QString::fromUtf8(campo.posicao));
    return *numero;
}

Decimal LayoutImportacao::somaTaras(QStringView linha, const Campo &interna, const Campo &externa,
                                    int numeroLinha) const
{
    // Inner tare first: a blank inner tare is the one the error names.
    const Decimal taraInterna = numero(linha, interna, numeroLinha);
    const Decimal taraExterna = numero(linha, externa, numeroLinha);
    return (taraInterna + taraExterna).milesimos();
}

QString LayoutImportacao::conteudoTaras(QStringView linha, const Campo &interna, const Campo &externa) const
{
    return aparado(linha, interna) + u'e' + aparado(linha, externa);
}

void LayoutImportacao::preencherTaras(ItemImportado &item, QStringView linha, const Campo &interna,
                                      const Campo &externa, int numeroLinha) const
{
    const Decimal taraInterna = numero(linha, interna, numeroLinha);
    const Decimal taraExterna = numero(linha, externa, numeroLinha);
    item.taraInterna = taraInterna.milesimos();
    item.taraExterna = taraExterna.milesimos();
    item.taraTotal = (taraInterna + taraExterna).milesimos();
}

QDate LayoutImportacao::data(QStringView linha, const Campo &campo, int numeroLinha) const
{
    const QStringView valor = texto(linha, campo);
    const std::optional<QDate> data = lerDataDDMMAAAA(valor);
    if (!data)
        throw ErroConversao(ErroConversao::Tipo::Data, textoDataDDMMAAAA(valor), numeroLinha,
                            QString::fromUtf8(campo.posicao));
    return *data;
}

} // namespace zorva::productimport
