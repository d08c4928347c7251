#include "ImportacaoArquivo.h"

#include "AcompanhamentoImportacao.h"
#include "ArquivoFornecedor.h"
#include "CabecalhoImportacao.h"
#include "ConsultaImportacaoBanco.h"
#include "ErroConversao.h"
#include "ErroImportacao.h"
#include "LayoutImportacao.h"
#include "SituacaoImportacao.h"

#include <data/BulkWriter.h>
#include <data/DataError.h>
#include <data/Database.h>
#include <data/Query.h>
#include <core/U_ZORVA.h>

#include <QFileInfo>

#include <memory>
#include <utility>
#include <vector>

namespace zorva::productimport {

namespace {

const QChar kCR = u'\r';

const char kSemEmpresa[] = "ATENÇÃO! É necessário informar a empresa. Por favor verifique.";
const char kSemFornecedor[] = "ATENÇÃO! É necessário informar o fornecedor. Por favor verifique.";
const char kSemArquivo[] = "ATENÇÃO! Aquivo informado não existe. Por favor verifique.";
const char kArquivoVazio[] = "ERRO! O arquivo está vazio. Por favor verifique.";
const char kInconsistencias[] = "Existem inconsistências no arquivo. Por favor verifique.";
const char kCancelado[] = "Processamento Cancelado !";
const char kFalhaArquivo[] = "Falha ao gravar o arquivo.";
const char kFalhaItens[] = "Falha ao gravar os itens do arquivo.";
const char kFaseEstrutura[] = "Verificando integridade da estrutura do arquivo...";
const char kFaseConteudo[] = "Verificando integridade do conteúdo do arquivo...";
const char kFaseArmazenamento[] = "Importando Arquivo...";
const char kConcluida[] = "Importação do Arquivo Concluída!";

const char kSequenciaArquivo[] = "ZORVA_VEN.SQ_IMPORTACAO_PRODUTO_ARQUIVO";
const char kSequenciaItem[] = "ZORVA_VEN.SQ_IMPORTACAO_PRODUTO_ITEM";

// The next value of a sequence, through the library's global routine (on
// the same shared connection, inside the run's transaction).
qint64 proximoSequencial(const char *sequencia)
{
    return qint64(ProximoSequencial(QString::fromLatin1(sequencia)));
}

bool informado(const QVariant &codigo)
{
    return !codigo.isNull() && codigo.toLongLong() != 0;
}

// The stored import is no longer one that takes files.
struct Recusada
{
};

// A failure of the run with the message the user sees.
struct Falha
{
    QString mensagem;
    bool selecionarCaminho = false;
};

QString falhaGravacao(const char *titulo, const QString &erro)
{
    return QString::fromUtf8(titulo) + kCR + QStringLiteral("Erro: ") + erro + kCR + QString::fromUtf8(kCancelado);
}

// The item rows of a run, written in bulk below Qt SQL as the lines are
// mapped, by one writer as long as the lines keep its column list and no
// lookup needs the connection (a backend copying rows in runs nothing else):
// the writer ends before a lookup runs or the column list changes, and the
// next row starts another. A failure of any row raises its DataError.
class InsercaoItens
{
public:
    InsercaoItens(data::Database &db, qint64 idArquivo) : m_db(db), m_idArquivo(idArquivo) {}

    void inserir(const ItemImportado &item, qint64 idItem)
    {
        const quint32 marca = item.marcaColunas();
        if (!m_escritor || marca != m_marca) {
            encerrar();
            m_escritor = m_db.bulkWriter(QStringLiteral("ZORVA_VEN.IMPORTACAO_PRODUTO_ITEM"), item.nomesColunas());
            m_marca = marca;
        }
        item.escrever(*m_escritor, idItem, m_idArquivo);
    }

    // Writes what is pending and lets the connection go.
    void encerrar()
    {
        if (const std::unique_ptr<data::BulkWriter> escritor = std::move(m_escritor))
            escritor->finish();
    }

private:
    data::Database &m_db;
    qint64 m_idArquivo;
    std::unique_ptr<data::BulkWriter> m_escritor;
    quint32 m_marca = 0;
};

} // namespace

ImportacaoArquivo::ImportacaoArquivo(data::Database &db, AcompanhamentoImportacao *acompanhamento)
    : m_db(db), m_acompanhamento(acompanhamento)
{
}

void ImportacaoArquivo::status(const QString &texto)
{
    if (m_acompanhamento)
        m_acompanhamento->status(texto);
}

void ImportacaoArquivo::progresso(int valor, int maximo)
{
    if (m_acompanhamento)
        m_acompanhamento->progresso(valor, maximo);
}

ResultadoImportacao ImportacaoArquivo::importarArquivo(const DestinoArquivo &destino, const QString &caminho,
                                                       int layout, const QString &serie, const QString &documento)
{
    m_inconsistencias.clear();
    if (!informado(destino.codigoEmpresa))
        throw ErroImportacao(QString::fromUtf8(kSemEmpresa));
    if (!informado(destino.codigoFornecedor))
        throw ErroImportacao(QString::fromUtf8(kSemFornecedor));
    if (!QFileInfo(caminho).isFile())
        throw ErroImportacao(QString::fromUtf8(kSemArquivo));

    ConsultaImportacaoBanco consulta(m_db);
    ContextoImportacao contexto{destino.codigoFornecedor.toLongLong(), QFileInfo(caminho).fileName(), serie,
                                documento};
    const std::unique_ptr<LayoutImportacao> leiaute = LayoutImportacao::criar(layout, consulta, contexto);
    if (!leiaute)
        return {};

    ResultadoImportacao resultado;
    int total = 0;
    bool recusada = false;
    try {
        QString erroLeitura;
        std::optional<ArquivoFornecedor> arquivo = ArquivoFornecedor::ler(caminho, &erroLeitura);
        if (!arquivo)
            throw Falha{erroLeitura};
        total = int(arquivo->quantidadeLinhas());
        progresso(0, total);
        status(QString::fromUtf8(kFaseEstrutura));
        if (total == 0)
            throw Falha{QString::fromUtf8(kArquivoVazio)};
        // Binary content or a NUL never reaches a lookup or the database.
        arquivo->verificarCaracteres();

        // The checks write nothing, but read inside one transaction: the
        // embedded database then locks its files once for the pass rather
        // than once per lookup, and every failure ends the run anyway. A
        // conversion error ends the checks at once; the findings listed
        // until then stay in the list without enabling its report.
        m_db.startTransaction();
        {
            const data::Database::AllOrNothingScope tudoOuNada(m_db);
            leiaute->verificar(*arquivo, m_inconsistencias, [&](LayoutImportacao::Passagem passagem, int linha) {
                if (passagem == LayoutImportacao::Passagem::Conteudo && linha == 1) {
                    status(QString::fromUtf8(kFaseConteudo));
                    progresso(0, total);
                }
                progresso(linha, total);
            });
        }
        m_db.commit();
        if (!m_inconsistencias.isEmpty()) {
            resultado.inconsistenciasListadas = true;
            throw Falha{QString::fromUtf8(kInconsistencias) + kCR + QString::fromUtf8(kCancelado), true};
        }

        status(QString::fromUtf8(kFaseArmazenamento));
        progresso(0, total);
        consulta.limparMemorias(); // the store pass asks the database again
        m_db.startWriteTransaction();
        // Every failure from here to the commit ends the run and rolls the
        // whole file back: no statement needs a savepoint of its own.
        const data::Database::AllOrNothingScope tudoOuNada(m_db);

        // Files are added to a pending or divergent import only, as stored
        // now: the header stays locked until the commit.
        const CabecalhoImportacao cabecalho = CabecalhoImportacao::ler(m_db, destino.idImportacaoProduto, true);
        if (!cabecalho.pendenteOuDivergente())
            throw Recusada{};
        resultado.statusLido = cabecalho.status;

        std::vector<qint64> idsItens;
        try {
            resultado.idArquivo = proximoSequencial(kSequenciaArquivo);
        } catch (const data::DataError &e) {
            throw Falha{falhaGravacao(kFalhaArquivo, e.message()), true};
        }

        InsercaoItens insercao(m_db, resultado.idArquivo);
        // A lookup of the store pass first ends the rows' writer.
        consulta.antesDeConsultar([&] {
            try {
                insercao.encerrar();
            } catch (const data::DataError &e) {
                throw Falha{falhaGravacao(kFalhaItens, e.message()), true};
            }
        });
        for (int n = 1; n <= total; ++n) {
            const ResultadoMapeamento r = leiaute->mapear(arquivo->linha(n), n);
            if (r.produtoNaoConfigurado) {
                // The mapping changed after the content pass: no item may
                // carry a product that is no longer (or never was) the
                // line's, so the file is refused as a whole.
                m_inconsistencias.append(*r.produtoNaoConfigurado);
                resultado.inconsistenciasListadas = true;
                throw Falha{falhaGravacao(kFalhaItens, r.produtoNaoConfigurado->erro), true};
            }
            try {
                // The keys of every line, drawn at once on the first.
                if (idsItens.empty())
                    idsItens = ProximosSequenciais(QString::fromLatin1(kSequenciaItem), total);
                insercao.inserir(*r.item, idsItens[size_t(n - 1)]);
            } catch (const data::DataError &e) {
                throw Falha{falhaGravacao(kFalhaItens, e.message()), true};
            }
            resultado.itens = n;
            progresso(n, total);
        }
        try {
            insercao.encerrar();
        } catch (const data::DataError &e) {
            throw Falha{falhaGravacao(kFalhaItens, e.message()), true};
        }
        consulta.antesDeConsultar({});

        // The file's row goes last: its text is the buffer the lines were
        // read from, handed over whole once no line is needed, so that the
        // database reads it where it lies.
        try {
            QStringList colunas{QStringLiteral("ID_IMPORTACAO_PRODUTO_ARQUIVO"), QStringLiteral("ID_IMPORTACAO_PRODUTO"),
                                QStringLiteral("NOME_ARQUIVO"), QStringLiteral("ARQUIVO")};
            const std::optional<QString> colunaLayout = leiaute->colunaLayout();
            if (colunaLayout)
                colunas.append(QStringLiteral("LAYOUT"));
            // The text goes once, as UTF-8, bound as a value of its own.
            const std::unique_ptr<data::BulkWriter> linha =
                m_db.bulkWriter(QStringLiteral("ZORVA_VEN.IMPORTACAO_PRODUTO_ARQUIVO"), colunas);
            linha->addInteger(resultado.idArquivo);
            linha->addInteger(destino.idImportacaoProduto);
            linha->addText(contexto.nomeArquivo);
            linha->addUtf8(arquivo->entregarTextoArmazenadoUtf8());
            if (colunaLayout)
                linha->addText(*colunaLayout);
            linha->endRow();
            linha->finish();
        } catch (const data::DataError &e) {
            throw Falha{falhaGravacao(kFalhaArquivo, e.message()), true};
        }

        m_db.commit();
        progresso(0, total);
        status(QString::fromUtf8(kConcluida));
        resultado.desfecho = ResultadoImportacao::Desfecho::Concluida;
        return resultado;
    } catch (const Falha &falha) {
        resultado.mensagem = falha.mensagem;
        resultado.selecionarCaminho = falha.selecionarCaminho;
    } catch (const Recusada &) {
        resultado.mensagem = MensagemSituacaoNaoPermitida(OperacaoCabecalho::InclusaoArquivos);
        recusada = true;
    } catch (const ErroConversao &e) {
        resultado.mensagem = e.mensagem();
    } catch (const data::DataError &e) {
        resultado.mensagem = e.message();
    } catch (const std::exception &e) {
        resultado.mensagem = QString::fromUtf8(e.what());
    }

    // Failure path: nothing of the file remains.
    if (m_db.inTransaction()) {
        try {
            m_db.rollback();
        } catch (const data::DataError &) {
            // The server already ended the transaction; there is nothing to undo.
        }
    }
    resultado.desfecho = recusada ? ResultadoImportacao::Desfecho::Recusada : ResultadoImportacao::Desfecho::Falhou;
    resultado.itens = 0;
    resultado.idArquivo = 0;
    if (resultado.selecionarCaminho) {
        status(QString());
        progresso(0, total);
    }
    if (m_acompanhamento)
        m_acompanhamento->erro(resultado.mensagem);
    return resultado;
}

} // namespace zorva::productimport
