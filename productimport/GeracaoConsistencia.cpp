#include "GeracaoConsistencia.h"

#include "ComandoBanco.h"
#include "DialogoOperacao.h"
#include "ErroOperacao.h"
#include "SituacaoImportacao.h"
#include "StatusDivergente.h"

#include <core/U_ZORVA.h>

#include <data/BulkWriter.h>
#include <data/DataError.h>
#include <data/Database.h>
#include <data/Dialect.h>
#include <data/FormatFloat.h>
#include <data/Query.h>

#include <optional>
#include <utility>
#include <vector>

namespace zorva::productimport {

using zorva::data::Database;
using zorva::data::Query;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString documentoObrigatorio()
{
    return QStringLiteral("ATENÇÃO! O campo \"Documento\" é Obrigatório. ") + kCrLf + QStringLiteral("Por favor verifique!");
}

QString serieObrigatoria()
{
    return QStringLiteral("ATENÇÃO! O campo \"Série\" é Obrigatório. ") + kCrLf + QStringLiteral("Por favor verifique!");
}

QString situacaoInvalida()
{
    return QStringLiteral("ATENÇÃO! Para Gerar Consistencia Item Recepção a importação de produtos") + kCrLf
        + QStringLiteral("deverá estar com a situação Pendente ou Divergente. Por favor verifique.");
}

QString semTipoMovimentacao()
{
    return QStringLiteral("ATENÇÃO! Deverá ser parametrizado o Tipo de Movimentação para Recepção de Importação de Produtos")
        + kCrLf + QStringLiteral("Parâmetros Produção, aba Estoque, sub aba Recepção. Por favor verifique.");
}

// An item is on a pallet when its pallet identifier, read as a number, is
// greater than zero (the import stores it as the digits of a whole number of
// up to twenty digits, without leading zeros).
const char *const kItemPallet = "CAST(IPI.ID_PALLET AS NUMERIC) > 0";

// A receiving-consistency column and where it takes its value: an
// expression over the item row R of the insert below, a value of the run
// (":X", the same for every row) or a constant. The items' values go as
// stored; an empty text is NULL, as a bound text is. The key comes first.
struct Coluna
{
    const char *coluna;
    const char *valor;
    const char *valorDigitado = nullptr; // in the layouts of a typed document and series
};

// The receiving-consistency row, in statement order.
const Coluna kColunas[] = {
    {"ID_CONSISTENCIA_ITEM_RECEPCAO", "R.ID_CONSISTENCIA_ITEM_RECEPCAO"}, // the item's link, set just before
    {"CODIGO_EMPRESA_ORIGEM", "CAST(:CODIGO_EMPRESA AS NUMERIC)"},
    {"CODIGO_EMPRESA_DESTINO", "CAST(:CODIGO_EMPRESA AS NUMERIC)"},
    {"SEQUENCIAL_ROMANEIO", "CAST(:SEQUENCIAL_ROMANEIO AS NUMERIC)"},
    {"NUMERO_CAIXA", "NULLIF(R.NUMERO_CAIXA, '')"},
    {"DATA_PRODUCAO", "R.DATA_PRODUCAO"},
    {"DATA_IMPRESSA", "R.DATA_PRODUCAO"},
    {"SEQUENCIAL_PRODUTO", "R.SEQUENCIAL_PRODUTO"},
    {"PESO", "R.PESO_LIQUIDO"},
    {"TIPO_MOVIMENTO", "CAST(:TIPO_MOVIMENTO AS NUMERIC)"},
    {"ESPECIE_MOVIMENTO", "CAST(:ESPECIE_MOVIMENTO AS VARCHAR)"},
    {"ESTORNO", "0"},
    {"SEGUNDA_VIA", "0"},
    {"REPROCESSAMENTO", "0"},
    {"REIMPRESSAO", "0"},
    {"QUANTIDADE", "R.QUANTIDADE"},
    {"TARA_TOTAL", "R.TARA_TOTAL"},
    {"TARA_EMBALAGEM", "R.TARA_INTERNA"},
    {"TARA_CAIXA", "R.TARA_EXTERNA"},
    {"DATA_VALIDADE", "R.DATA_VALIDADE"},
    {"NUMERO_DOCUMENTO", "R.NUMERO_DOCUMENTO", "CAST(:NUMERO_DOCUMENTO AS NUMERIC)"},
    {"NUMERO_NOTA_SAIDA", "R.NUMERO_DOCUMENTO", "CAST(:NUMERO_DOCUMENTO AS NUMERIC)"},
    {"SERIE", "R.SERIE", "CAST(:SERIE AS NUMERIC)"},
    {"BANDA", "R.BANDA"}, // a number of one digit, stored as its text
    {"SEQUENCIA_ABATE", "R.SEQUENCIA_ABATE"},
    {"DATA_ABATE", "R.DATA_ABATE"},
    {"ID_ESPECIE", "R.ID_ESPECIE"},
    {"SEXO", "NULLIF(R.SEXO, '')"},
    {"ID_IDADE", "R.ID_IDADE"},
    {"DIA", "NULLIF(R.DIA, '')"},
    {"ID_REGISTRO_ABATE", "R.ID_REGISTRO_ABATE"},
    {"CNPJ_FORNECEDOR", "NULLIF(R.CNPJ_FORNECEDOR, '')"},
};

// Filled on pallet items only (NULL on the others).
const Coluna kColunasPallet[] = {
    {"ID_PALLET", "R.ID_PALLET"},
    {"SEQUENCIAL_PRODUTO_PALLET", "R.SEQUENCIAL_PRODUTO"},
    {"DESTINO_PALLET", "'PRD'"},
    {"DESMONTAR_AUTOMATICO_PALLET", "CAST(:DESMONTAR_AUTOMATICO_PALLET AS NUMERIC)"},
    {"TIPO_PALLET", "'N'"},
    {"TARA_PALLET", "R.TARA_PALLET"},
    {"TARA_RACK_PALLET", "R.TARA_RACK"},
    {"TARA_STRECH_PALLET", "R.TARA_STRECH"},
    {"TARA_CANTONEIRA_PALLET", "R.TARA_CANTONEIRA"},
};

const Coluna kColunaFinal = {"CODIGO_SIF", "NULLIF(R.CODIGO_SIF, '')"};

// The items of the import, as a derived table R: with `numerados`, each
// item's key and its place RN (1, 2, ...) in the order of the items' keys;
// otherwise every column and the pallet mark PALLET (1 or 0).
QString itensDaImportacao(bool numerados)
{
    return QStringLiteral("(SELECT %1"
                          "   FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM IPI, ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"
                          "  WHERE IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO"
                          "    AND IPA.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO) R")
        .arg(numerados ? QStringLiteral("IPI.ID_IMPORTACAO_PRODUTO_ITEM,"
                                        " ROW_NUMBER() OVER (ORDER BY IPI.ID_IMPORTACAO_PRODUTO_ITEM) AS RN")
                       : QStringLiteral("IPI.*, CASE WHEN %1 THEN 1 ELSE 0 END AS PALLET").arg(QLatin1String(kItemPallet)));
}

// Where the receiving rows take their keys, drawn from the sequence in one
// step (at least one): the item at place RN takes the RN-th key drawn. Where
// they follow one another (always where the backend draws them as one range;
// on a server, unless another session drew from the sequence meanwhile or
// the sequence steps by more than one) the key is computed from the place;
// otherwise the keys are staged by place in a temporary table of the
// connection.
class ChavesConsistencia
{
public:
    ChavesConsistencia(Database &db, const std::vector<qint64> &chaves) : m_db(db)
    {
        for (size_t i = 1; i < chaves.size() && m_contiguas; ++i)
            m_contiguas = chaves[i] == chaves[0] + qint64(i);
        if (m_contiguas) {
            m_base = chaves.front() - 1;
            return;
        }
        executarComando(m_db,
                        {QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (RN BIGINT, CHAVE BIGINT)").arg(kTabela)}, {});
        executarComando(m_db, {QStringLiteral("DELETE FROM %1").arg(kTabela)}, {});
        const auto escritor = m_db.bulkWriter(kTabela, {QStringLiteral("RN"), QStringLiteral("CHAVE")});
        for (size_t i = 0; i < chaves.size(); ++i) {
            escritor->addInteger(qint64(i) + 1);
            escritor->addInteger(chaves[i]);
            escritor->endRow();
        }
        escritor->finish();
    }

    ChavesConsistencia(const ChavesConsistencia &) = delete;
    ChavesConsistencia &operator=(const ChavesConsistencia &) = delete;

    // The key of the item row R.
    QString chave() const { return m_contiguas ? QStringLiteral(":CHAVE_BASE + R.RN") : QStringLiteral("K.CHAVE"); }
    // What follows the derived table R in FROM.
    QString juncao() const
    {
        return m_contiguas ? QString() : QStringLiteral(" JOIN %1 K ON K.RN = R.RN").arg(kTabela);
    }
    // Adds what the key needs to the statement's values.
    void valores(ValoresComando &valores) const
    {
        if (m_contiguas)
            valores.append({QStringLiteral("CHAVE_BASE"), m_base});
    }
    // Empties the staging table once the keys are used (a rollback empties
    // it as well).
    void terminar()
    {
        if (!m_contiguas)
            executarComando(m_db, {QStringLiteral("DELETE FROM %1").arg(kTabela)}, {});
    }

private:
    static inline const QString kTabela = QStringLiteral("ZORVA_CHAVE_CONSISTENCIA");

    Database &m_db;
    bool m_contiguas = true;
    qint64 m_base = 0;
};

// How many items the import has, and how many of them are on a pallet. They
// are counted inside the generation's transaction, after the header's lock:
// a file that another session removed before cannot give rows.
struct ContagemItens
{
    qint64 itens = 0;
    qint64 pallets = 0;
};

ContagemItens contarItens(Database &db, qint64 idImportacaoProduto)
{
    Query q(db);
    abrirConsulta(q,
                  {QStringLiteral("SELECT COUNT(*) AS ITENS,"),
                   QStringLiteral("       SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS PALLETS").arg(QLatin1String(kItemPallet)),
                   QStringLiteral("  FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM IPI, ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"),
                   QStringLiteral(" WHERE IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO"),
                   QStringLiteral("   AND IPA.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO")},
                  {{QStringLiteral("ID_IMPORTACAO_PRODUTO"), idImportacaoProduto}});
    return {q.field(0).asInteger(), q.field(1).asInteger()};
}

// One run of the generation inside its transaction.
class Geracao
{
public:
    Geracao(Database &db, const CabecalhoImportacao &cabecalho, const DadosGeracao &dados, const ContagemItens &itens)
        : m_db(db), m_cabecalho(cabecalho), m_dados(dados), m_itens(itens)
    {
    }

    void executar()
    {
        // The typed document and series convert before anything is written.
        const bool digitado = GeracaoConsistencia::usaDocumentoDigitado(m_dados.indiceLayout);
        QVariant documento, serie;
        if (digitado) {
            documento = zorva::data::textToFloat(m_dados.documento);
            serie = zorva::data::textToFloat(m_dados.serie);
        }
        const QVariant empresa = m_cabecalho.codigoEmpresa ? QVariant(*m_cabecalho.codigoEmpresa) : QVariant();
        lerTipoMovimentacao(empresa);
        const qint64 romaneio = romaneioDaImportacao(empresa);

        // Every key at once; then one update links each item to its key, the
        // items taking the keys in the order of their own keys; then one
        // insert writes the rows from the items, each under its link.
        ChavesConsistencia chaves(
            m_db, ProximosSequenciais(QStringLiteral("ZORVA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO"), m_itens.itens));
        // Both statements take the items of the import and, in the typed
        // layouts, the typed document and series; the update, where the
        // keys start; the insert, the values of the run.
        ValoresComando valores{{QStringLiteral("ID_IMPORTACAO_PRODUTO"), m_cabecalho.idImportacaoProduto}};
        if (digitado) {
            valores.append({QStringLiteral("NUMERO_DOCUMENTO"), documento});
            valores.append({QStringLiteral("SERIE"), serie});
        }
        ValoresComando valoresLigacao = valores;
        chaves.valores(valoresLigacao);
        ValoresComando valoresLinha = valores;
        valoresLinha.append({{QStringLiteral("CODIGO_EMPRESA"), empresa},
                             {QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio},
                             {QStringLiteral("TIPO_MOVIMENTO"), m_tipoMovimento},
                             {QStringLiteral("ESPECIE_MOVIMENTO"), m_especieMovimento}});
        if (m_itens.pallets > 0) {
            // The pallet flag of the company the connection works for, not
            // of the import's company.
            valoresLinha.append({QStringLiteral("DESMONTAR_AUTOMATICO_PALLET"),
                                 desmontarPalletLerEtqExp(EmpresaAtual().toLongLong())});
        }
        ligarItens(chaves, digitado, valoresLigacao);
        chaves.terminar();
        inserirConsistencias(digitado, valoresLinha);

        gravarImportado(romaneio);
    }

private:
    // The receiving rows, one per item, by one insert from the items, each
    // under the key its item links to.
    void inserirConsistencias(bool digitado, const ValoresComando &valores)
    {
        QStringList colunas, expressoes;
        const auto incluir = [&](const Coluna &c, QLatin1String antes, QLatin1String depois) {
            colunas << QLatin1String(c.coluna);
            expressoes << antes + QLatin1String(digitado && c.valorDigitado ? c.valorDigitado : c.valor) + depois;
        };
        for (const Coluna &c : kColunas)
            incluir(c, {}, {});
        if (m_itens.pallets == m_itens.itens) {
            for (const Coluna &c : kColunasPallet)
                incluir(c, {}, {});
        } else if (m_itens.pallets > 0) {
            // Only where the import mixes pallet and loose boxes does each
            // row need its item's mark.
            for (const Coluna &c : kColunasPallet)
                incluir(c, QLatin1String("CASE WHEN R.PALLET = 1 THEN "), QLatin1String(" END"));
        }
        incluir(kColunaFinal, {}, {});
        executarComando(m_db,
                        {QStringLiteral("INSERT INTO ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO"),
                         QStringLiteral("  (%1)").arg(colunas.join(QStringLiteral(", "))),
                         QStringLiteral("SELECT %1").arg(expressoes.join(QStringLiteral(", "))),
                         QStringLiteral("  FROM ") + itensDaImportacao(false)},
                        valores);
    }

    // Each item gets the key of its receiving row (and, in the typed
    // layouts, the typed document and series), by one update; the place of
    // an item in the order of the items' keys gives its key.
    void ligarItens(const ChavesConsistencia &chaves, bool digitado, const ValoresComando &valores)
    {
        executarComando(
            m_db,
            {QStringLiteral("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM AS IPI"),
             QStringLiteral("   SET ID_CONSISTENCIA_ITEM_RECEPCAO = L.ID_CONSISTENCIA")
                 + (digitado ? QStringLiteral(", NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO, SERIE = :SERIE") : QString()),
             QStringLiteral("  FROM (SELECT R.ID_IMPORTACAO_PRODUTO_ITEM AS ID_ITEM, %1 AS ID_CONSISTENCIA").arg(chaves.chave()),
             QStringLiteral("          FROM ") + itensDaImportacao(true) + chaves.juncao() + QStringLiteral(") L"),
             QStringLiteral(" WHERE IPI.ID_IMPORTACAO_PRODUTO_ITEM = L.ID_ITEM")},
            valores);
    }

    void lerTipoMovimentacao(const QVariant &empresa)
    {
        Query q(m_db);
        abrirConsulta(q,
                      {QStringLiteral("SELECT TM.CODIGO_TIPO_MOVIMENTACAO, TM.ESPECIE_RELACIONADA"),
                       QStringLiteral("  FROM ZORVA_PCP.PARAMETROS P, ZORVA_MAT.TIPO_MOVIMENTACAO TM"),
                       QStringLiteral(" WHERE P.RECEPCAO_IMPORTACAO_PRODUTO = TM.CODIGO_TIPO_MOVIMENTACAO"),
                       QStringLiteral("   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")},
                      {{QStringLiteral("CODIGO_EMPRESA"), empresa}});
        if (q.isEmpty())
            throw ErroOperacao(semTipoMovimentacao());
        m_tipoMovimento = q.fieldByName(QStringLiteral("CODIGO_TIPO_MOVIMENTACAO")).value();
        m_especieMovimento = q.fieldByName(QStringLiteral("ESPECIE_RELACIONADA")).asString();
    }

    // The header's load list, or a new one when it has none yet.
    qint64 romaneioDaImportacao(const QVariant &empresa)
    {
        if (m_cabecalho.sequencialRomaneio)
            return *m_cabecalho.sequencialRomaneio;
        const qint64 romaneio = qint64(ProximoSequencial(QStringLiteral("ZORVA_VEN.SQ_ROMANEIO")));
        const QString hoje = m_db.dialect().serverDateExpression();
        executarComando(m_db,
                        {QStringLiteral("INSERT INTO ZORVA_VEN.ROMANEIO"),
                         QStringLiteral("  (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, FRETE, KM_FINAL, KM_INICIAL,"),
                         QStringLiteral("   VALE, EXPEDIDO, SOBRA, EM_EXPEDICAO, IMPRESSO_FATURAMENTO, IMPRESSO_ESTOQUE,"),
                         QStringLiteral("   NAO_POSSUI_BO, NAO_POSSUI_CHEQUE, LIBERADO, VALOR_FRETE, PAGAR_DESCARGA,"),
                         QStringLiteral("   PAGAR_ENTREGA, DESPESA_ADICIONAL_FRETE, EXPEDICAO_PALM)"),
                         QStringLiteral("VALUES"),
                         QStringLiteral("  (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, %1, %1, 'D', 0, 0,").arg(hoje),
                         QStringLiteral("   0, 1, 0, 0, 0, 0,"),
                         QStringLiteral("   0, 0, 1, 0, 0,"),
                         QStringLiteral("   0, 0, 0)")},
                        {{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio}, {QStringLiteral("CODIGO_EMPRESA"), empresa}});
        return romaneio;
    }

    // DesmontarPalletLerEtqExp: the pallet flag of a company, 0 without its
    // parameters.
    double desmontarPalletLerEtqExp(qint64 empresa)
    {
        Query q(m_db);
        abrirConsulta(q,
                      {QStringLiteral(" select p.desmontar_pallet_ler_etq_exp    "),
                       QStringLiteral("   from zorva_pcp.parametros p            "),
                       QStringLiteral("  where p.codigo_empresa = :codigo_empresa")},
                      {{QStringLiteral("codigo_empresa"), empresa}});
        return q.isEmpty() ? 0.0 : q.fieldByName(QStringLiteral("desmontar_pallet_ler_etq_exp")).asFloat();
    }

    // The header becomes imported inside the same transaction, so that a
    // failure to save it leaves no load list behind.
    void gravarImportado(qint64 romaneio)
    {
        executarComando(m_db,
                        {QStringLiteral("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO"),
                         QStringLiteral("   SET STATUS = 'I', DATA_IMPORTACAO = :DATA_IMPORTACAO,"),
                         QStringLiteral("       USUARIO_PROCESSAMENTO = :USUARIO_PROCESSAMENTO,"),
                         QStringLiteral("       SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"),
                         QStringLiteral(" WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO")},
                        {{QStringLiteral("DATA_IMPORTACAO"), DataServidor()},
                         {QStringLiteral("USUARIO_PROCESSAMENTO"), UsuarioBanco()},
                         {QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio},
                         {QStringLiteral("ID_IMPORTACAO_PRODUTO"), m_cabecalho.idImportacaoProduto}});
    }

    Database &m_db;
    const CabecalhoImportacao &m_cabecalho;
    const DadosGeracao &m_dados;
    const ContagemItens &m_itens;
    QVariant m_tipoMovimento;
    QString m_especieMovimento;
};

} // namespace

GeracaoConsistencia::GeracaoConsistencia(DialogoOperacao &dialogo) : m_dialogo(dialogo) {}

bool GeracaoConsistencia::usaDocumentoDigitado(int indiceLayout)
{
    // The system's own files and the 251-position files carry document and
    // series on every line; the items keep theirs.
    return indiceLayout != 0 && indiceLayout != 3;
}

ResultadoOperacao GeracaoConsistencia::executar(const DadosGeracao &dados)
{
    if (usaDocumentoDigitado(dados.indiceLayout)) {
        if (dados.documento.trimmed().isEmpty())
            throw ErroOperacao(documentoObrigatorio());
        if (dados.serie.trimmed().isEmpty())
            throw ErroOperacao(serieObrigatoria());
    }

    Database &db = bancoDados();
    ResultadoOperacao resultado;
    // The status this generation found under the lock: a failure turns only
    // that status into D.
    std::optional<QString> statusLido;
    try {
        emTransacao(db, [&] {
            const CabecalhoImportacao cabecalho = CabecalhoImportacao::ler(db, dados.idImportacaoProduto, true);
            if (!cabecalho.pendenteOuDivergente())
                throw Recusa(situacaoInvalida());
            statusLido = cabecalho.status;
            const ContagemItens itens = contarItens(db, dados.idImportacaoProduto);
            if (itens.itens == 0)
                throw Recusa(QStringLiteral("Não Existem itens a serem importados!"));
            Geracao(db, cabecalho, dados, itens).executar();
        });
        resultado.desfecho = ResultadoOperacao::Desfecho::Concluida;
    } catch (const Recusa &recusa) {
        m_dialogo.erro(recusa.mensagem());
        resultado.desfecho = ResultadoOperacao::Desfecho::Recusada;
    } catch (const zorva::data::SilentAbort &) {
        throw;
    } catch (const std::exception &erro) {
        m_dialogo.erro(mensagemDe(erro));
        if (!gravarStatusDivergente(db, dados.idImportacaoProduto, statusLido))
            m_dialogo.aviso(MensagemAlteradaPorOutroUsuario());
        resultado.desfecho = ResultadoOperacao::Desfecho::Falhou;
    }
    resultado.releCabecalho(db, dados.idImportacaoProduto, m_dialogo);
    return resultado;
}

} // namespace zorva::productimport
