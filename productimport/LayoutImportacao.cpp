/*
 * Holds what the import layouts share: cutting fields out of a line, running their tables of
 * tests, converting values and creating the layout for an index. verificar() goes over the file
 * twice, first for structure and then for content in blocks, and sorts the findings it added.
 * mapear() turns one line into an item or into a finding about its product. Derived layouts supply
 * the fields, the step tables and the item. Bad content becomes a finding, while a value that
 * cannot be converted throws ErroConversao through all of these methods.
 */
#include "LayoutImportacao.h"

#include "ArquivoFornecedor.h"
#include "Conversao.h"
#include "ErroConversao.h"
#include "Layout218.h"
#include "Layout251.h"
#include "LayoutCSV.h"
#include "LayoutPadrao.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zorva::productimport {

namespace {

const char kCodigoNaoInformado[] = "Código do Produto não informado";
const char kMinimoCaracteres[] = "Não possui a quantidade mínima de caracteres necessários.";
const char kCaixaLonga[] = "Número da caixa com mais de %1 caracteres.";

// Whether a text holds more than n positions (found without counting far
// past them).
bool maisQue(QByteArrayView utf8, qsizetype n)
{
    if (utf8.size() <= n)
        return false; // never more positions than bytes
    // A character takes at most four bytes, so 4 * (n + 1) bytes are enough to show more than n
    // positions. For n = 20 no more than 84 bytes are counted, however long the text is.
    return contarPosicoes(utf8.first(std::min(utf8.size(), 4 * (n + 1)))) > n;
}

// The first position a finding names ("85 a 90", "91 a 96 e 97 a 102"),
// 0 for a text that names none (a field of the semicolon layout).
int primeiraPosicao(const QString &posicao)
{
    int n = 0;
    for (const QChar c : posicao) {
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

} // namespace

// Positions count from 0 here. In an ASCII line they equal byte offsets; otherwise the index built
// by indexarPosicoes() translates both ends. An empty range, or one ending beyond the indexed
// reach, goes to the line's own slower search.
QByteArrayView CamposLinha::trecho(qsizetype inicio, qsizetype n) const
{
    if (m_linha.ascii())
        return meio(m_linha.utf8(), inicio, n);
    const qsizetype fim = std::min(inicio + n, m_linha.tamanho());
    if (inicio >= fim || fim > m_alcance)
        return m_linha.trecho(inicio, n);
    const qsizetype de = byteDaPosicao(inicio);
    return m_linha.utf8().sliced(de, byteDaPosicao(fim) - de);
}

qsizetype CamposLinha::byteDaPosicao(qsizetype p) const
{
    // The last character beyond ASCII that begins before p (a line holds
    // few, mostly in one text, and most fields lie before or after all of
    // them); past it, one byte per position.
    if (m_quantosNaoAscii == 0 || p <= m_naoAscii[0].posicao)
        return p;
    int antes = m_quantosNaoAscii;
    // Cannot run below entry 0, since the early return has dealt with every p up to the first
    // entry's position.
    while (m_naoAscii[size_t(antes - 1)].posicao >= p)
        --antes;
    const NaoAscii &c = m_naoAscii[size_t(antes - 1)];
    // In "aéb" the entry for é has next position 2 and next byte 3, so position 2 maps to byte 3
    // and position 3 to byte 4. The lower bound of 0 is for a p between the two positions of a
    // four-byte character, which maps to the byte after it.
    return c.byteSeguinte + std::max<qsizetype>(p - c.posicaoSeguinte, 0);
}

// Records where each non-ASCII character starts and what follows it, so that fields can be cut
// without counting from the start of the line each time. An ASCII line needs no index, and
// trecho() does not consult one for it.
void CamposLinha::indexarPosicoes()
{
    if (m_linha.ascii())
        return;
    const QByteArrayView texto = m_linha.utf8();
    // Offsets are stored in 16 bits and a position can take three bytes, so kPosicoesIndexadas has
    // to stay below roughly 21 thousand.
    const qsizetype limite = std::min<qsizetype>(m_linha.tamanho(), kPosicoesIndexadas);
    qsizetype byte = 0;
    qsizetype posicao = 0;
    m_quantosNaoAscii = 0;
    while (posicao < limite) {
        // ASCII runs skipped: one byte per position.
        const qsizetype ascii = std::min(corridaAscii(texto.sliced(byte)), limite - posicao);
        byte += ascii;
        posicao += ascii;
        if (posicao >= limite)
            break;
        if (m_quantosNaoAscii == kNaoAsciiIndexados) {
            // The table is full. The start of this unrecorded character is still mapped correctly,
            // so the reach ends exactly there and later fields take the slower way.
            m_alcance = posicao;
            return;
        }
        const qsizetype bytes = bytesDoCaractere(static_cast<unsigned char>(texto[byte]));
        NaoAscii &c = m_naoAscii[size_t(m_quantosNaoAscii++)];
        c.posicao = quint16(posicao);
        // Positions are UTF-16 units, so a four-byte character counts as two.
        posicao += bytes == 4 ? 2 : 1;
        // Keeps the offset within the text when its last character is cut short.
        byte = std::min(byte + bytes, texto.size());
        c.posicaoSeguinte = quint16(posicao);
        c.byteSeguinte = quint16(byte);
    }
    m_alcance = limite;
}

void CamposLinha::separar(char delimitador)
{
    // Where the first kMaximoSeparados delimiters are: field n runs from
    // after delimiter n - 1 to delimiter n. Past the last delimiter every
    // field is the text after it; without delimiters, the whole line.
    const QByteArrayView texto = m_linha.utf8();
    qsizetype delimitadores[kMaximoSeparados];
    int achados = 0;
    // memchr jumps to the next delimiter and the loop's ++p steps over it. Comparing bytes is
    // enough for an ASCII delimiter, as no byte of a longer UTF-8 character equals one.
    for (const char *p = texto.data(), *fim = p + texto.size(); achados < kMaximoSeparados && p < fim; ++p) {
        p = static_cast<const char *>(std::memchr(p, delimitador, size_t(fim - p)));
        if (!p)
            break;
        delimitadores[achados++] = p - texto.data();
    }
    for (int n = 1; n <= kMaximoSeparados; ++n) {
        // For "a;b;c" the delimiters are at 1 and 3. Field 2 runs from 2 to 3 and gives "b"; field
        // 3 runs from 4 to the end and gives "c"; field 4 has the same start and end, so it gives
        // "c" again.
        const int antes = std::min(n - 1, achados); // delimiters before the field
        const qsizetype inicio = antes == 0 ? 0 : delimitadores[antes - 1] + 1;
        const qsizetype fim = achados >= n ? delimitadores[n - 1] : texto.size();
        m_separados[size_t(n - 1)] = texto.sliced(inicio, fim - inicio);
    }
}

// An index outside the known layouts gives a null pointer, which the caller has to test before
// use.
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

CamposLinha LayoutImportacao::campos(const LinhaArquivo &linha) const
{
    CamposLinha campos(linha);
    campos.indexarPosicoes();
    return campos;
}

// Tests a single line without announcing its box first, as verificar() does for whole blocks.
void LayoutImportacao::verificarConteudo(const LinhaArquivo &linha, int numero, QList<Inconsistencia> &saida)
{
    testarConteudo(campos(linha), numero, saida);
}

std::optional<qint64> LayoutImportacao::sequencialProduto(QByteArrayView codigo)
{
    // A code that is too long is answered as not configured without asking the query object.
    if (maisQue(codigo, kTamanhoCodigoProduto))
        return std::nullopt;
    return m_consulta.sequencialProduto(m_contexto.codigoFornecedor, codigo);
}

// The product is looked up before the item is built, so a line with an unknown product returns its
// finding even if another field could not be converted. The result holds either an item or a
// finding, not both.
ResultadoMapeamento LayoutImportacao::mapear(const LinhaArquivo &linha, int numero)
{
    const CamposLinha c = campos(linha);
    const QByteArrayView codigo = aparado(c, campoProduto());
    const std::optional<qint64> sequencial = sequencialProduto(codigo);
    if (!sequencial)
        return {std::nullopt, produtoNaoConfigurado(posicaoProdutoArmazenamento(), codigo, numero)};
    ItemImportado item = montarItem(c, numero);
    item.codigoProdutoArquivo = codigo;
    item.sequencialProduto = *sequencial;
    return {std::move(item), std::nullopt};
}

void LayoutImportacao::verificar(const ArquivoFornecedor &arquivo, QList<Inconsistencia> &saida,
                                 const std::function<void(Passagem, int)> &progresso)
{
    // Findings already in the list stay where they are; only those added from here on are sorted.
    const qsizetype antes = saida.size();
    const int total = int(arquivo.quantidadeLinhas());
    for (int n = 1; n <= total; ++n) {
        verificarEstrutura(arquivo.linha(n), n, saida);
        if (progresso)
            progresso(Passagem::Estrutura, n);
    }
    // A block of lines at a time: each line's fields are cut once, its box
    // announced with the block's and then its tests run.
    std::vector<CamposLinha> bloco;
    std::vector<QByteArrayView> caixas;
    // Room for a full block, so adding its lines does not reallocate.
    bloco.reserve(size_t(std::min(total, kLinhasPorBloco)));
    // With blocks of 100, a file of 250 lines runs as 1 to 100, 101 to 200 and 201 to 250. Lines
    // with structure findings are tested for content as well.
    for (int inicio = 1; inicio <= total; inicio += kLinhasPorBloco) {
        const int fim = std::min(total, inicio + kLinhasPorBloco - 1);
        bloco.clear();
        caixas.clear();
        for (int n = inicio; n <= fim; ++n) {
            bloco.push_back(campos(arquivo.linha(n)));
            if (const std::optional<QByteArrayView> caixa = caixaDaLinha(bloco.back()))
                caixas.push_back(*caixa);
        }
        // Has to come before the tests of the block, which ask for these boxes one at a time.
        m_consulta.anteciparCaixas(caixas);
        for (int n = inicio; n <= fim; ++n) {
            testarConteudo(bloco[size_t(n - inicio)], n, saida);
            if (progresso)
                progresso(Passagem::Conteudo, n);
        }
    }
    // The user reads the findings line by line, as the file runs.
    std::stable_sort(saida.begin() + antes, saida.end(), [](const Inconsistencia &a, const Inconsistencia &b) {
        if (a.linha != b.linha)
            return a.linha < b.linha;
        // Labels without a leading number all give 0, so the stable sort leaves such findings of a
        // line in the order they were added. "91 a 96 e 97 a 102" sorts as 91.
        return primeiraPosicao(a.posicao) < primeiraPosicao(b.posicao);
    });
}

// Applies the same conditions as the box step in executarPassos(), so a box is announced only if
// that step will look it up. A change to one has to be made in the other.
std::optional<QByteArrayView> LayoutImportacao::caixaDaLinha(const CamposLinha &campos) const
{
    const Passo &passo = passoCaixa();
    const QByteArrayView valor = aparado(campos, passo.campo);
    if (!valorInformado(passo, valor))
        return std::nullopt;
    const QByteArrayView chave = chaveCaixa(valor);
    if (maisQue(chave, kTamanhoCaixa))
        return std::nullopt;
    return chave;
}

void LayoutImportacao::verificarTamanho(const RegraTamanho &regra, const LinhaArquivo &linha, int numero,
                                        QList<Inconsistencia> &saida) const
{
    // What trimming takes is blanks and control characters, one position each.
    const qsizetype tamanho =
        regra.linhaAparada ? linha.tamanho() - (linha.utf8().size() - aparar(linha.utf8()).size()) : linha.tamanho();
    // One finding at most, with the minimum tested first. A maximum of 0 means no upper limit, and
    // its position and message may then be null. For a trimmed length, 253 positions with two
    // blanks at the ends count as 251.
    if (tamanho < regra.minimo)
        adicionar(saida, numero, regra.posicaoMinimo, {}, QString::fromUtf8(kMinimoCaracteres));
    else if (regra.maximo > 0 && tamanho > regra.maximo)
        adicionar(saida, numero, regra.posicaoMaximo, {}, QString::fromUtf8(regra.mensagemMaximo));
}

QByteArrayView LayoutImportacao::chaveCaixa(QByteArrayView caixaAparada) const
{
    return caixaAparada;
}

const char *LayoutImportacao::posicaoProdutoArmazenamento() const
{
    return campoProduto().posicao;
}

// Runs every step even after a finding, so one line can report several fields. Each step adds at
// most one.
void LayoutImportacao::executarPassos(std::span<const Passo> passos, const CamposLinha &campos, int numero,
                                      QList<Inconsistencia> &saida)
{
    for (const Passo &passo : passos) {
        const QByteArrayView valor = aparado(campos, passo.campo);
        const bool informado = valorInformado(passo, valor);
        switch (passo.teste) {
        case Passo::Teste::Obrigatorio:
            if (!informado)
                adicionar(saida, numero, passo.campo.posicao, valor, QString::fromUtf8(passo.mensagem));
            break;
        case Passo::Teste::Caixa:
            if (!informado) {
                adicionar(saida, numero, passo.campo.posicao, valor, QString::fromUtf8(passo.mensagem));
            } else if (maisQue(chaveCaixa(valor), kTamanhoCaixa)) {
                // It could not be stored; a lookup of it would only cost.
                adicionar(saida, numero, passo.campo.posicao, valor.first(bytesDasPosicoes(valor, kTamanhoCaixa + 5)),
                          QString::fromUtf8(kCaixaLonga).arg(kTamanhoCaixa));
            } else if (const auto arquivo = m_consulta.arquivoCaixaImportada(chaveCaixa(valor))) {
                // The lookup uses the key, but the message quotes the text as it is in the file,
                // so that the user can find it there.
                adicionar(saida, numero, passo.campo.posicao, valor,
                          QStringLiteral("A Caixa número (") + citar(valor)
                              + QStringLiteral(") já foi importada no arquivo (") + *arquivo + u')');
            }
            break;
        case Passo::Teste::Produto:
            if (!informado)
                adicionar(saida, numero, passo.campo.posicao, valor, QString::fromUtf8(kCodigoNaoInformado));
            else if (!sequencialProduto(valor))
                saida.append(produtoNaoConfigurado(passo.campo.posicao, valor, numero));
            break;
        }
    }
}

// The zero pattern is compared with the whole trimmed text: against "00000", the value "00000" is
// missing but "00001" and "00" are present. With a null pattern only an empty text is missing.
bool LayoutImportacao::valorInformado(const Passo &passo, QByteArrayView valor)
{
    return !valor.isEmpty() && (passo.zeros.isNull() || valor != passo.zeros);
}

void LayoutImportacao::adicionar(QList<Inconsistencia> &saida, int numero, const char *posicao,
                                 QByteArrayView conteudo, const QString &erro) const
{
    saida.append({m_contexto.nomeArquivo, numero, QString::fromUtf8(posicao), citar(conteudo), erro});
}

// Returned rather than appended, because mapear() hands it back in its result while the product
// step adds it to a list.
Inconsistencia LayoutImportacao::produtoNaoConfigurado(const char *posicao, QByteArrayView codigo, int numero) const
{
    const QString citado = citar(codigo);
    return {m_contexto.nomeArquivo, numero, QString::fromUtf8(posicao), citado,
            QStringLiteral("Produto (") + citado
                + QStringLiteral(") não configurado para o fornecedor (Cadastro de Materiais -> Aba Compra -> "
                                 "Grupo Fornecedores)!  Linha (")
                + QString::number(numero) + u')'};
}

QByteArrayView LayoutImportacao::aparado(const CamposLinha &campos, const Campo &campo)
{
    return aparar(campos.texto(campo));
}

// Text that does not parse throws with the value, the line and the field's position, and no
// finding is added.
Decimal LayoutImportacao::numero(const CamposLinha &campos, const Campo &campo, int numeroLinha)
{
    const QByteArrayView valor = aparado(campos, campo);
    const std::optional<Decimal> numero = Decimal::parse(valor);
    if (!numero)
        throw ErroConversao(ErroConversao::Tipo::Numero, valor, numeroLinha, QString::fromUtf8(campo.posicao));
    return *numero;
}

qint64 LayoutImportacao::inteiro(const CamposLinha &campos, const Campo &campo, int numeroLinha)
{
    const QByteArrayView valor = aparado(campos, campo);
    const std::optional<qint64> numero = lerInteiro(valor);
    if (!numero)
        throw ErroConversao(ErroConversao::Tipo::Inteiro, valor, numeroLinha, QString::fromUtf8(campo.posicao));
    return *numero;
}

Decimal LayoutImportacao::somaTaras(const CamposLinha &campos, const Campo &interna, const Campo &externa,
                                    int numeroLinha)
{
    // Inner tare first: a blank inner tare is the one the error names.
    const Decimal taraInterna = numero(campos, interna, numeroLinha);
    const Decimal taraExterna = numero(campos, externa, numeroLinha);
    // Summed first and scaled once: 000150 and 000050 give 200, stored as 0.200.
    return (taraInterna + taraExterna).milesimos();
}

QByteArray LayoutImportacao::conteudoTaras(const CamposLinha &campos, const Campo &interna, const Campo &externa)
{
    // Joins both texts with an "e" between them, as in "000150e000050".
    return aparado(campos, interna).toByteArray() + 'e' + aparado(campos, externa).toByteArray();
}

void LayoutImportacao::preencherTaras(ItemImportado &item, const CamposLinha &campos, const Campo &interna,
                                      const Campo &externa, int numeroLinha)
{
    // Both are converted before the item is touched, so a bad tare leaves its tare fields as they
    // were.
    const Decimal taraInterna = numero(campos, interna, numeroLinha);
    const Decimal taraExterna = numero(campos, externa, numeroLinha);
    item.taraInterna = taraInterna.milesimos();
    item.taraExterna = taraExterna.milesimos();
    item.taraTotal = (taraInterna + taraExterna).milesimos();
}

// Keeps recently read dates, since lines of a file often repeat them. The cache belongs to the
// object and is changed here, so one layout must not convert dates on two threads at once.
QDate LayoutImportacao::data(const CamposLinha &campos, const Campo &campo, int numeroLinha)
{
    // Taken untrimmed, unlike the other conversions, so blanks within the field reach the date
    // reader.
    const QByteArrayView valor = campos.texto(campo);
    if (valor.size() == 8) {
        for (const DataLida &lida : m_datasLidas) {
            // An invalid date marks a slot not yet filled, whose text must not be compared.
            if (lida.data.isValid() && std::memcmp(lida.texto, valor.data(), 8) == 0)
                return lida.data;
        }
    }
    const std::optional<QDate> data = lerDataDDMMAAAA(valor);
    if (!data)
        throw ErroConversao(ErroConversao::Tipo::Data, textoDataDDMMAAAA(valor), numeroLinha,
                            QString::fromUtf8(campo.posicao));
    // Only texts of eight bytes fit a slot, and only dates that were read successfully get here,
    // so a bad one throws anew on each line with that line's number.
    if (valor.size() == 8) {
        // Slots are reused in turn, the oldest entry first: with four slots, the fifth date
        // replaces the first.
        DataLida &lida = m_datasLidas[m_proximaDataLida++ % m_datasLidas.size()];
        std::memcpy(lida.texto, valor.data(), 8);
        lida.data = *data;
    }
    return *data;
}

} // namespace zorva::productimport
