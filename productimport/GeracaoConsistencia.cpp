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

#include <QHash>

#include <algorithm>
#include <numeric>

#include <optional>
#include <utility>
#include <vector>

namespace zorva::productimport {

using zorva::data::Database;
using zorva::data::Dataset;
using zorva::data::Param;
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

// Where a parameter of the receiving-consistency insert takes its value.
enum class Origem {
    Item,      // a column of the item, as read (an empty value binds as null)
    ItemTexto, // a column of the item, as text
    Execucao   // bound by the run (keys, company, movement type, document...)
};

struct Coluna
{
    const char *coluna;
    const char *valor; // parameter name (":X") or a constant written into the text
    Origem origem;
    const char *campoItem = nullptr; // the item's column for Item and ItemTexto
};

// The receiving-consistency row, in statement order. The pallet columns are
// in the statement of a pallet item only.
const Coluna kColunas[] = {
    {"ID_CONSISTENCIA_ITEM_RECEPCAO", ":ID_CONSISTENCIA_ITEM_RECEPCAO", Origem::Execucao},
    {"CODIGO_EMPRESA_ORIGEM", ":CODIGO_EMPRESA", Origem::Execucao},
    {"CODIGO_EMPRESA_DESTINO", ":CODIGO_EMPRESA", Origem::Execucao},
    {"SEQUENCIAL_ROMANEIO", ":SEQUENCIAL_ROMANEIO", Origem::Execucao},
    {"NUMERO_CAIXA", ":NUMERO_CAIXA", Origem::Item, "NUMERO_CAIXA"},
    {"DATA_PRODUCAO", ":DATA_PRODUCAO", Origem::Item, "DATA_PRODUCAO"},
    {"DATA_IMPRESSA", ":DATA_IMPRESSA", Origem::Item, "DATA_PRODUCAO"},
    {"SEQUENCIAL_PRODUTO", ":SEQUENCIAL_PRODUTO", Origem::Item, "SEQUENCIAL_PRODUTO"},
    {"PESO", ":PESO", Origem::Item, "PESO_LIQUIDO"},
    {"TIPO_MOVIMENTO", ":TIPO_MOVIMENTO", Origem::Execucao},
    {"ESPECIE_MOVIMENTO", ":ESPECIE_MOVIMENTO", Origem::Execucao},
    {"ESTORNO", "0", Origem::Execucao},
    {"SEGUNDA_VIA", "0", Origem::Execucao},
    {"REPROCESSAMENTO", "0", Origem::Execucao},
    {"REIMPRESSAO", "0", Origem::Execucao},
    {"QUANTIDADE", ":QUANTIDADE", Origem::Item, "QUANTIDADE"},
    {"TARA_TOTAL", ":TARA_TOTAL", Origem::Item, "TARA_TOTAL"},
    {"TARA_EMBALAGEM", ":TARA_EMBALAGEM", Origem::Item, "TARA_INTERNA"},
    {"TARA_CAIXA", ":TARA_CAIXA", Origem::Item, "TARA_EXTERNA"},
    {"DATA_VALIDADE", ":DATA_VALIDADE", Origem::Item, "DATA_VALIDADE"},
    {"NUMERO_DOCUMENTO", ":NUMERO_DOCUMENTO", Origem::Execucao},
    {"NUMERO_NOTA_SAIDA", ":NUMERO_DOCUMENTO", Origem::Execucao},
    {"SERIE", ":SERIE", Origem::Execucao},
    {"BANDA", ":BANDA", Origem::ItemTexto, "BANDA"},
    {"SEQUENCIA_ABATE", ":SEQUENCIA_ABATE", Origem::Item, "SEQUENCIA_ABATE"},
    {"DATA_ABATE", ":DATA_ABATE", Origem::Item, "DATA_ABATE"},
    {"ID_ESPECIE", ":ID_ESPECIE", Origem::Item, "ID_ESPECIE"},
    {"SEXO", ":SEXO", Origem::Item, "SEXO"},
    {"ID_IDADE", ":ID_IDADE", Origem::Item, "ID_IDADE"},
    {"DIA", ":DIA", Origem::Item, "DIA"},
    {"ID_REGISTRO_ABATE", ":ID_REGISTRO_ABATE", Origem::Item, "ID_REGISTRO_ABATE"},
    {"CNPJ_FORNECEDOR", ":CNPJ_FORNECEDOR", Origem::Item, "CNPJ_FORNECEDOR"},
};

const Coluna kColunasPallet[] = {
    {"ID_PALLET", ":ID_PALLET", Origem::Item, "ID_PALLET"},
    {"SEQUENCIAL_PRODUTO_PALLET", ":SEQUENCIAL_PRODUTO_PALLET", Origem::Item, "SEQUENCIAL_PRODUTO"},
    {"DESTINO_PALLET", "'PRD'", Origem::Execucao},
    {"DESMONTAR_AUTOMATICO_PALLET", ":DESMONTAR_AUTOMATICO_PALLET", Origem::Execucao},
    {"TIPO_PALLET", "'N'", Origem::Execucao},
    {"TARA_PALLET", ":TARA_PALLET", Origem::Item, "TARA_PALLET"},
    {"TARA_RACK_PALLET", ":TARA_RACK_PALLET", Origem::Item, "TARA_RACK"},
    {"TARA_STRECH_PALLET", ":TARA_STRECH_PALLET", Origem::Item, "TARA_STRECH"},
    {"TARA_CANTONEIRA_PALLET", ":TARA_CANTONEIRA_PALLET", Origem::Item, "TARA_CANTONEIRA"},
};

const Coluna kColunaFinal = {"CODIGO_SIF", ":CODIGO_SIF", Origem::Item, "CODIGO_SIF"};

// An item is on a pallet when its pallet identifier, read as a number, is
// greater than zero. The identifier has up to twenty digits, so it is
// judged by its text rather than through a binary number: digits (after an
// optional plus sign, with at most one decimal point) of which one is not 0.
bool ehPallet(const QVariant &idPallet)
{
    if (idPallet.isNull())
        return false;
    const QString texto = idPallet.toString().trimmed();
    bool naoZero = false;
    bool ponto = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if ((c == u'+' && i == 0) || (c == u'.' && !std::exchange(ponto, true)))
            continue;
        if (c < u'0' || c > u'9')
            return false;
        naoZero = naoZero || c != u'0';
    }
    return naoZero;
}

QVariant comoTexto(const QVariant &valor)
{
    return valor.isNull() ? QVariant() : QVariant(valor.toString());
}

// The values of a run that are the same for every row, by parameter name
// (":X"); the key and, outside the typed layouts, the document and series
// are the row's own.
using ValoresExecucao = QHash<QString, QVariant>;

// The receiving-consistency rows of one column list (with or without the
// pallet columns), written in bulk: where each column takes its value.
class InsercaoConsistencia
{
public:
    InsercaoConsistencia(const Dataset &itens, bool pallet)
    {
        std::vector<const Coluna *> colunas;
        for (const Coluna &c : kColunas)
            colunas.push_back(&c);
        if (pallet) {
            for (const Coluna &c : kColunasPallet)
                colunas.push_back(&c);
        }
        colunas.push_back(&kColunaFinal);
        for (const Coluna *c : colunas) {
            m_nomes << QLatin1String(c->coluna);
            Fonte fonte;
            fonte.origem = c->origem;
            if (c->origem != Origem::Execucao)
                fonte.campo = itens.fieldByName(QLatin1String(c->campoItem)).index();
            else if (c->valor[0] == ':')
                fonte.parametro = QLatin1String(c->valor);
            else if (c->valor[0] == '\'')
                fonte.constante = QString::fromLatin1(c->valor + 1, qsizetype(qstrlen(c->valor)) - 2);
            else
                fonte.constante = QString::fromLatin1(c->valor).toLongLong();
            m_fontes.push_back(std::move(fonte));
        }
    }

    // Writes the rows of the given lines, each under its key.
    void gravar(Database &db, const Dataset &itens, const std::vector<int> &linhas, const std::vector<qint64> &ids,
                ValoresExecucao execucao, bool documentoDaLinha, int campoDocumento, int campoSerie)
    {
        if (linhas.empty())
            return;
        const QString id = QStringLiteral(":ID_CONSISTENCIA_ITEM_RECEPCAO");
        const QString documento = QStringLiteral(":NUMERO_DOCUMENTO");
        const QString serie = QStringLiteral(":SERIE");
        const auto escritor = db.bulkWriter(QStringLiteral("ZORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO"), m_nomes);
        for (const int linha : linhas) {
            execucao[id] = ids[size_t(linha)];
            if (documentoDaLinha) {
                execucao[documento] = itens.valueAt(linha, campoDocumento);
                execucao[serie] = itens.valueAt(linha, campoSerie);
            }
            for (const Fonte &f : m_fontes) {
                switch (f.origem) {
                case Origem::Item:
                    escritor->addValue(itens.valueAt(linha, f.campo));
                    break;
                case Origem::ItemTexto:
                    escritor->addValue(comoTexto(itens.valueAt(linha, f.campo)));
                    break;
                case Origem::Execucao:
                    escritor->addValue(f.parametro.isEmpty() ? f.constante : execucao.value(f.parametro));
                    break;
                }
            }
            escritor->endRow();
        }
        escritor->finish();
    }

private:
    struct Fonte
    {
        Origem origem = Origem::Execucao;
        int campo = -1;
        QString parametro; // a run's value
        QVariant constante; // a value written into the statement
    };

    QStringList m_nomes;
    std::vector<Fonte> m_fontes;
};

// The items of the import, as the detail window's item query lists them.
// They are read inside the generation's transaction, after the header's
// lock: a file that another session removed before cannot give rows. A
// load list reads thousands of them at once: below Qt SQL.
void lerItens(Query &itens, qint64 idImportacaoProduto)
{
    itens.setReadBelowQt(true);
    abrirConsulta(itens,
                  {QStringLiteral("SELECT IPI.ID_IMPORTACAO_PRODUTO_ITEM, IPI.NUMERO_CAIXA, IPI.DATA_PRODUCAO,"),
                   QStringLiteral("       IPI.SEQUENCIAL_PRODUTO, IPI.PESO_LIQUIDO, IPI.QUANTIDADE, IPI.TARA_TOTAL,"),
                   QStringLiteral("       IPI.TARA_INTERNA, IPI.TARA_EXTERNA, IPI.DATA_VALIDADE, IPI.SERIE,"),
                   QStringLiteral("       IPI.NUMERO_DOCUMENTO, IPI.BANDA, IPI.SEQUENCIA_ABATE, IPI.DATA_ABATE,"),
                   QStringLiteral("       IPI.ID_ESPECIE, IPI.SEXO, IPI.ID_IDADE, IPI.DIA, IPI.ID_REGISTRO_ABATE,"),
                   QStringLiteral("       IPI.CNPJ_FORNECEDOR, IPI.ID_PALLET, IPI.TARA_PALLET, IPI.TARA_RACK,"),
                   QStringLiteral("       IPI.TARA_CANTONEIRA, IPI.TARA_STRECH, IPI.CODIGO_SIF"),
                   QStringLiteral("  FROM ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM IPI,"),
                   QStringLiteral("       ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA"),
                   QStringLiteral(" WHERE IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO"),
                   QStringLiteral("   AND IPA.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO")},
                  {{QStringLiteral("ID_IMPORTACAO_PRODUTO"), idImportacaoProduto}});
}

// One run of the generation inside its transaction.
class Geracao
{
public:
    Geracao(Database &db, const CabecalhoImportacao &cabecalho, const DadosGeracao &dados, const Dataset &itens)
        : m_db(db), m_cabecalho(cabecalho), m_dados(dados), m_itens(itens)
    {
    }

    void executar()
    {
        const Dataset &itens = m_itens;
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

        const int campoId = itens.fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO_ITEM")).index();
        const int campoPallet = itens.fieldByName(QStringLiteral("ID_PALLET")).index();
        const int campoDocumento = itens.fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).index();
        const int campoSerie = itens.fieldByName(QStringLiteral("SERIE")).index();

        // Every key at once, then the rows of each column list in bulk,
        // then the items' links by one update from the staged pairs.
        // The items take their keys, and their rows are written, in the
        // order of the items' own keys (read unordered: ordering them here
        // spares the database a sort of whole rows).
        const int total = itens.recordCount();
        std::vector<qint64> chaveItem(size_t(total), 0);
        for (int linha = 0; linha < total; ++linha)
            chaveItem[size_t(linha)] = itens.valueAt(linha, campoId).toLongLong();
        std::vector<int> ordem(static_cast<size_t>(total));
        std::iota(ordem.begin(), ordem.end(), 0);
        std::stable_sort(ordem.begin(), ordem.end(),
                         [&](int a, int b) { return chaveItem[size_t(a)] < chaveItem[size_t(b)]; });
        const std::vector<qint64> sorteados =
            ProximosSequenciais(QStringLiteral("ZORVA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO"), total);
        std::vector<qint64> ids(size_t(total), 0); // by row
        std::vector<int> simples, pallets;
        for (int k = 0; k < total; ++k) {
            const int linha = ordem[size_t(k)];
            ids[size_t(linha)] = sorteados[size_t(k)];
            (ehPallet(itens.valueAt(linha, campoPallet)) ? pallets : simples).push_back(linha);
        }

        ValoresExecucao execucao{
            {QStringLiteral(":CODIGO_EMPRESA"), empresa},
            {QStringLiteral(":SEQUENCIAL_ROMANEIO"), romaneio},
            {QStringLiteral(":TIPO_MOVIMENTO"), m_tipoMovimento},
            {QStringLiteral(":ESPECIE_MOVIMENTO"), m_especieMovimento},
        };
        if (digitado) {
            execucao.insert(QStringLiteral(":NUMERO_DOCUMENTO"), documento);
            execucao.insert(QStringLiteral(":SERIE"), serie);
        }
        InsercaoConsistencia(itens, false)
            .gravar(m_db, itens, simples, ids, execucao, !digitado, campoDocumento, campoSerie);
        if (!pallets.empty()) {
            // The pallet flag of the company the connection works for, not
            // of the import's company.
            execucao.insert(QStringLiteral(":DESMONTAR_AUTOMATICO_PALLET"),
                            desmontarPalletLerEtqExp(EmpresaAtual().toLongLong()));
            InsercaoConsistencia(itens, true)
                .gravar(m_db, itens, pallets, ids, execucao, !digitado, campoDocumento, campoSerie);
        }
        ligarItens(itens, campoId, ids, digitado, documento, serie);

        gravarImportado(romaneio);
    }

private:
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

    // Each item gets the key of its receiving row (and, in the typed
    // layouts, the typed document and series): the pairs are staged in a
    // temporary table of the connection and applied by one update.
    void ligarItens(const Dataset &itens, int campoId, const std::vector<qint64> &ids, bool digitado,
                    const QVariant &documento, const QVariant &serie)
    {
        const QString ligacoes = QStringLiteral("ZORVA_LIGACAO_CONSISTENCIA");
        executarComando(m_db, {QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (ID_ITEM BIGINT, ID_CONSISTENCIA BIGINT)").arg(ligacoes)}, {});
        executarComando(m_db, {QStringLiteral("DELETE FROM %1").arg(ligacoes)}, {});
        {
            const auto escritor = m_db.bulkWriter(ligacoes, {QStringLiteral("ID_ITEM"), QStringLiteral("ID_CONSISTENCIA")});
            for (int linha = 0; linha < itens.recordCount(); ++linha) {
                escritor->addValue(itens.valueAt(linha, campoId));
                escritor->addInteger(ids[size_t(linha)]);
                escritor->endRow();
            }
            escritor->finish();
        }
        ValoresComando valores;
        if (digitado)
            valores = {{QStringLiteral("NUMERO_DOCUMENTO"), documento}, {QStringLiteral("SERIE"), serie}};
        executarComando(m_db,
                        {QStringLiteral("UPDATE ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM AS IPI"),
                         QStringLiteral("   SET ID_CONSISTENCIA_ITEM_RECEPCAO = L.ID_CONSISTENCIA")
                             + (digitado ? QStringLiteral(", NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO, SERIE = :SERIE") : QString()),
                         QStringLiteral("  FROM %1 L").arg(ligacoes),
                         QStringLiteral(" WHERE IPI.ID_IMPORTACAO_PRODUTO_ITEM = L.ID_ITEM")},
                        valores);
        executarComando(m_db, {QStringLiteral("DELETE FROM %1").arg(ligacoes)}, {});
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
    const Dataset &m_itens;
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
            Query itens(db);
            lerItens(itens, dados.idImportacaoProduto);
            if (itens.isEmpty())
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
