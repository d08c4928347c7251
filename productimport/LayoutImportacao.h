#pragma once

#include "ConsultaImportacao.h"
#include "ContextoImportacao.h"
#include "Inconsistencia.h"
#include "ItemImportado.h"
#include "LinhaArquivo.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace zorva::productimport {

class ArquivoFornecedor;

// Where a field sits: fixed-width layouts give its first position (from 1)
// and length; the semicolon layout gives its field number and length 0. The
// position text is what findings and conversion errors show for it.
struct Campo
{
    int inicio;
    int tamanho;
    const char *posicao; // UTF-8
};

// The fields of one line as a layout reads them, cut from the line once per
// pass and handed to its tests and its mapping: a fixed-width layout takes
// a field's positions from the line, the semicolon layout splits the line at
// its delimiters (separar()) and takes a field by its number.
class CamposLinha
{
public:
    static constexpr int kMaximoSeparados = 10;
    // Positions a fixed-width layout's fields reach (the standard layout's
    // longest line).
    static constexpr int kPosicoesIndexadas = 447;

    CamposLinha() = default;
    explicit CamposLinha(const LinhaArquivo &linha) : m_linha(linha) {}

    const LinhaArquivo &linha() const { return m_linha; }
    // The raw text of a field, in UTF-8 (shorter or empty past the end of
    // the line).
    QByteArrayView texto(const Campo &campo) const
    {
        return campo.tamanho > 0 ? trecho(campo.inicio - 1, campo.tamanho) : m_separados[size_t(campo.inicio - 1)];
    }
    // The text of n positions from position inicio (from 0), as
    // LinhaArquivo::trecho() cuts it.
    QByteArrayView trecho(qsizetype inicio, qsizetype n) const;

    // Notes where the characters beyond ASCII among a line's first
    // kPosicoesIndexadas positions lie, so that its fields are cut without
    // counting the characters before them.
    void indexarPosicoes();
    // Splits the line at the delimiter into fields 1 to kMaximoSeparados as
    // the semicolon layout's ExtraiCampo takes them, in one walk.
    void separar(char delimitador);

private:
    // The byte at which position p begins (a character of two positions
    // belongs to the part its first position lies in).
    qsizetype byteDaPosicao(qsizetype p) const;

    // A character beyond ASCII: its first position, and the position and
    // byte after it.
    struct NaoAscii
    {
        quint16 posicao;
        quint16 posicaoSeguinte;
        quint16 byteSeguinte;
    };
    static constexpr int kNaoAsciiIndexados = 32;

    LinhaArquivo m_linha;
    std::array<QByteArrayView, kMaximoSeparados> m_separados{};
    std::array<NaoAscii, kNaoAsciiIndexados> m_naoAscii{};
    int m_quantosNaoAscii = 0;
    qsizetype m_alcance = 0; // positions before it are indexed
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
    QByteArrayView zeros; // zero filler; null when only an empty text is missing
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
// number or a date is not; that ends the run. Findings and messages quote a
// field's text by a readable prefix (citar()).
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
    virtual void verificarEstrutura(const LinhaArquivo &linha, int numero, QList<Inconsistencia> &saida) const = 0;

    // Content pass: findings of one line, in the order of the layout's tests.
    void verificarConteudo(const LinhaArquivo &linha, int numero, QList<Inconsistencia> &saida);

    // Store pass: looks the product up again and maps the line.
    ResultadoMapeamento mapear(const LinhaArquivo &linha, int numero);

    // The fields of a line, as this layout cuts them.
    virtual CamposLinha campos(const LinhaArquivo &linha) const;

    // The box key of a line, as its duplicate check looks it up; nothing
    // when the line does not inform a box or informs one too long to store.
    std::optional<QByteArrayView> caixaDaLinha(const CamposLinha &campos) const;

    // The content pass announces the boxes of this many lines at a time to
    // the lookups (ConsultaImportacao::anteciparCaixas()).
    static constexpr int kLinhasPorBloco = 250;

    // Width of the stored box number (NUMERO_CAIXA): a longer box is a
    // finding of the box test and is never looked up.
    static constexpr int kTamanhoCaixa = 25;
    // Width of the supplier's product code in the product mapping
    // (CODIGO_MATERIAL_FORNECEDOR): no longer code can be configured, so
    // none is looked up; it is not configured.
    static constexpr int kTamanhoCodigoProduto = 20;

    enum class Passagem { Estrutura, Conteudo };
    // Both checking passes over a file's lines (the structure pass over
    // every line, then the content pass), lines numbered from 1 in each.
    // Their findings are listed in line order and, within a line, in order
    // of position: a fixed-width layout's by the first position they name
    // (a length finding names the whole line, from 1); the semicolon
    // layout's name no positions and keep their passes' order (the
    // structure, then the tests in field order). progresso, when given, is
    // called after each line.
    void verificar(const ArquivoFornecedor &arquivo, QList<Inconsistencia> &saida,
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
    void verificarTamanho(const RegraTamanho &regra, const LinhaArquivo &linha, int numero,
                          QList<Inconsistencia> &saida) const;

    // The content tests of one line's fields.
    virtual void testarConteudo(const CamposLinha &campos, int numero, QList<Inconsistencia> &saida) = 0;
    // The box number as the duplicate check and the item take it.
    virtual QByteArrayView chaveCaixa(QByteArrayView caixaAparada) const;
    // The step of the layout's box test.
    virtual const Passo &passoCaixa() const = 0;
    // The product field, and the position text of a miss in the store pass.
    virtual const Campo &campoProduto() const = 0;
    virtual const char *posicaoProdutoArmazenamento() const;
    // The item of a line whose product key is known.
    virtual ItemImportado montarItem(const CamposLinha &campos, int numero) = 0;

    void executarPassos(std::span<const Passo> passos, const CamposLinha &campos, int numero,
                        QList<Inconsistencia> &saida);
    // A finding; its content is quoted by a readable prefix.
    void adicionar(QList<Inconsistencia> &saida, int numero, const char *posicao, QByteArrayView conteudo,
                   const QString &erro) const;

    // Conversions of a field; they throw ErroConversao naming line and position.
    static QByteArrayView aparado(const CamposLinha &campos, const Campo &campo);
    static Decimal numero(const CamposLinha &campos, const Campo &campo, int numeroLinha);
    static qint64 inteiro(const CamposLinha &campos, const Campo &campo, int numeroLinha);
    // Dates of a file repeat (one production day, one expiry day): the last
    // few texts read are remembered with their dates.
    QDate data(const CamposLinha &campos, const Campo &campo, int numeroLinha);

    // The tare rule of the fixed-width layouts: the two tares in grams,
    // summed in kilograms, and the content of a zero-tare finding.
    static Decimal somaTaras(const CamposLinha &campos, const Campo &interna, const Campo &externa, int numeroLinha);
    static QByteArray conteudoTaras(const CamposLinha &campos, const Campo &interna, const Campo &externa);
    // The item's inner, outer and total tare from the two tares in grams.
    static void preencherTaras(ItemImportado &item, const CamposLinha &campos, const Campo &interna,
                               const Campo &externa, int numeroLinha);

    ConsultaImportacao &consulta() { return m_consulta; }

private:
    static bool valorInformado(const Passo &passo, QByteArrayView valor);
    Inconsistencia produtoNaoConfigurado(const char *posicao, QByteArrayView codigo, int numero) const;
    // The product key of a code, nothing when it is not configured.
    std::optional<qint64> sequencialProduto(QByteArrayView codigo);

    ConsultaImportacao &m_consulta;
    ContextoImportacao m_contexto;
    struct DataLida
    {
        char texto[8];
        QDate data;
    };
    std::array<DataLida, 4> m_datasLidas{};
    size_t m_proximaDataLida = 0;
};

} // namespace zorva::productimport
