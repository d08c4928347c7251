#pragma once

#include "ConsultaImportacao.h"
#include "ContextoImportacao.h"
#include "Inconsistencia.h"
#include "ItemImportado.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace zorva::productimport {

// Where a field sits: fixed-width layouts give its first position (from 1)
// and length; the semicolon layout gives its field number and length 0. The
// position text is what findings and conversion errors show for it.
struct Campo
{
    int inicio;
    int tamanho;
    const char *posicao; // UTF-8
};

// One step of a layout's content tests, as the layout's table gives it.
struct Passo
{
    enum class Teste {
        Caixa,        // box test: not informed, or imported before
        Obrigatorio,  // required: trimmed text empty or equal to the zero filler
        Produto,      // product test: not informed, or not configured for the supplier
    };
    Teste teste;
    Campo campo;
    const char *zeros;    // zero filler; nullptr when only an empty text is missing
    const char *mensagem; // message when not informed (UTF-8)
};

// The store pass's answer for one line: the item, or the finding of a
// product that the mapping no longer knows. A miss means the product
// configuration changed after the content pass: the run must not store the
// line (nor, being all or nothing, the file).
struct ResultadoMapeamento
{
    std::optional<ItemImportado> item;
    std::optional<Inconsistencia> produtoNaoConfigurado;
};

// One supplier file layout: its structure test, its content tests and its
// mapping of a line to item values. An object serves one import run: the
// standard layout keeps lookup memories from line to line.
//
// Content tests and mapping throw ErroConversao when a field that must be a
// number or a date is not; that ends the run.
class LayoutImportacao
{
public:
    // The detail window's layout box.
    enum Indice { Padrao = 0, CSV = 1, Posicoes218 = 2, Posicoes251 = 3 };

    // The layout of an index of the layout box; nothing for any other index.
    static std::unique_ptr<LayoutImportacao> criar(int indice, ConsultaImportacao &consulta,
                                                   ContextoImportacao contexto);

    virtual ~LayoutImportacao();

    // The file row's LAYOUT column, nothing when the layout does not write it.
    virtual std::optional<QString> colunaLayout() const = 0;

    // Structure pass: findings of one line (length or delimiters).
    virtual void verificarEstrutura(const QString &linha, int numero, QList<Inconsistencia> &saida) const = 0;

    // Content pass: findings of one line, in the order of the layout's tests.
    virtual void verificarConteudo(const QString &linha, int numero, QList<Inconsistencia> &saida) = 0;

    // Store pass: looks the product up again and maps the line.
    ResultadoMapeamento mapear(const QString &linha, int numero);

    // The box key of a line, as its duplicate check looks it up; nothing
    // when the line does not inform a box or informs one too long to store.
    std::optional<QString> caixaDaLinha(QStringView linha) const;

    // The content pass announces the boxes of this many lines at a time to
    // the lookups (ConsultaImportacao::anteciparCaixas()).
    static constexpr int kLinhasPorBloco = 250;

    // Width of the stored box number (NUMERO_CAIXA): a longer box is a
    // finding of the box test and is never looked up.
    static constexpr int kTamanhoCaixa = 25;

    enum class Passagem { Estrutura, Conteudo };
    // Both checking passes over a file's lines: the structure findings of
    // every line, then the content findings, lines numbered from 1 in each.
    // progresso, when given, is called after each line.
    void verificar(const QStringList &linhas, QList<Inconsistencia> &saida,
                   const std::function<void(Passagem, int)> &progresso = {});

    const ContextoImportacao &contexto() const { return m_contexto; }

protected:
    LayoutImportacao(ConsultaImportacao &consulta, ContextoImportacao contexto);

    // Lengths a fixed-width line must keep; a maximum of 0 means no limit.
    struct RegraTamanho
    {
        int minimo;
        const char *posicaoMinimo;
        int maximo;
        const char *posicaoMaximo;
        const char *mensagemMaximo;
        bool linhaAparada; // measure the line trimmed
    };
    void verificarTamanho(const RegraTamanho &regra, QStringView linha, int numero,
                          QList<Inconsistencia> &saida) const;

    // The raw text of a field (shorter or empty past the end of the line).
    virtual QStringView texto(QStringView linha, const Campo &campo) const;
    // The box number as the duplicate check and the item take it.
    virtual QString chaveCaixa(QStringView caixaAparada) const;
    // The step of the layout's box test.
    virtual const Passo &passoCaixa() const = 0;
    // The product field, and the position text of a miss in the store pass.
    virtual const Campo &campoProduto() const = 0;
    virtual const char *posicaoProdutoArmazenamento() const;
    // The item of a line whose product key is known.
    virtual ItemImportado montarItem(QStringView linha, int numero) = 0;

    void executarPassos(std::span<const Passo> passos, QStringView linha, int numero,
                        QList<Inconsistencia> &saida);
    void adicionar(QList<Inconsistencia> &saida, int numero, const char *posicao, QStringView conteudo,
                   const QString &erro) const;

    // Conversions of a field; they throw ErroConversao naming line and position.
    QString aparado(QStringView linha, const Campo &campo) const;
    Decimal numero(QStringView linha, const Campo &campo, int numeroLinha) const;
    qint64 inteiro(QStringView linha, const Campo &campo, int numeroLinha) const;
    QDate data(QStringView linha, const Campo &campo, int numeroLinha) const;

    // The tare rule of the fixed-width layouts: the two tares in grams,
    // summed in kilograms, and the content of a zero-tare finding.
    Decimal somaTaras(QStringView linha, const Campo &interna, const Campo &externa, int numeroLinha) const;
    QString conteudoTaras(QStringView linha, const Campo &interna, const Campo &externa) const;
    // The item's inner, outer and total tare from the two tares in grams.
    void preencherTaras(ItemImportado &item, QStringView linha, const Campo &interna, const Campo &externa,
                        int numeroLinha) const;

    ConsultaImportacao &consulta() { return m_consulta; }

private:
    static bool valorInformado(const Passo &passo, QStringView valor);
    Inconsistencia produtoNaoConfigurado(const char *posicao, QStringView codigo, int numero) const;

    ConsultaImportacao &m_consulta;
    ContextoImportacao m_contexto;
};

} // namespace zorva::productimport
