#pragma once

#include "ArquivoFornecedor.h"
#include "ConsultaFalsa.h"
#include "ErroConversao.h"
#include "GeradorAmostras.h"
#include "LayoutImportacao.h"
#include "LinhaFixa.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace zorva::productimport {

inline void PrintTo(const Inconsistencia &i, std::ostream *os)
{
    *os << "{" << i.arquivo.toStdString() << ", " << i.linha << ", \"" << i.posicao.toStdString() << "\", \""
        << i.conteudo.toStdString() << "\", \"" << i.erro.toStdString() << "\"}";
}

namespace teste {

inline const QString kArquivo = QStringLiteral("caixas.txt");

// A finding of line n of the test file.
inline Inconsistencia achado(int linha, const char *posicao, const char *conteudo, const char *erro)
{
    return {kArquivo, linha, QString::fromUtf8(posicao), QString::fromUtf8(conteudo), QString::fromUtf8(erro)};
}

// The lines of a file as texts.
inline QStringList linhasDe(const ArquivoFornecedor &arquivo)
{
    QStringList linhas;
    for (qsizetype n = 1; n <= arquivo.quantidadeLinhas(); ++n)
        linhas.append(arquivo.linha(n).toString());
    return linhas;
}

// The conversion error that the call ends with, if any.
template <typename Chamada>
std::optional<ErroConversao> erroConversao(Chamada &&chamada)
{
    try {
        chamada();
    } catch (const ErroConversao &e) {
        return e;
    }
    return std::nullopt;
}

// The value an item binds to a column of its insert; invalid when absent.
inline QVariant valorColuna(const ItemImportado &item, const char *coluna)
{
    for (const auto &[nome, valor] : item.colunas(1, 2)) {
        if (nome == QLatin1String(coluna))
            return valor;
    }
    return {};
}

// A layout over the fake lookups, for one test.
class LayoutTeste : public ::testing::Test
{
protected:
    std::unique_ptr<LayoutImportacao> criar(int indice, QString serie = {}, QString documento = {})
    {
        return LayoutImportacao::criar(indice, consulta, {77, kArquivo, std::move(serie), std::move(documento)});
    }

    // A text as a supplier file's line, its UTF-8 kept for as long as the
    // test runs (layouts and items see it where it lies).
    LinhaArquivo linha(const QString &texto)
    {
        m_textos.push_back(texto.toUtf8());
        return LinhaArquivo(m_textos.back());
    }

    // A file of these lines, as the reader reads it (in UTF-8 after its mark).
    static ArquivoFornecedor arquivo(const QStringList &linhas)
    {
        return ArquivoFornecedor::deBytes(kArquivo, "\xEF\xBB\xBF" + linhas.join(QStringLiteral("\r\n")).toUtf8());
    }

    QList<Inconsistencia> estrutura(int indice, const QString &texto, int numero = 1)
    {
        QList<Inconsistencia> saida;
        criar(indice)->verificarEstrutura(linha(texto), numero, saida);
        return saida;
    }

    QList<Inconsistencia> conteudo(int indice, const QString &texto, int numero = 1)
    {
        QList<Inconsistencia> saida;
        criar(indice)->verificarConteudo(linha(texto), numero, saida);
        return saida;
    }

    void conteudo(LayoutImportacao &layout, const QString &texto, int numero, QList<Inconsistencia> &saida)
    {
        layout.verificarConteudo(linha(texto), numero, saida);
    }

    ResultadoMapeamento mapear(LayoutImportacao &layout, const QString &texto, int numero)
    {
        return layout.mapear(linha(texto), numero);
    }

    static QString linhaValida(int layout, bool abate = false, bool pallet = false, int i = 0)
    {
        samplegen::GeradorAmostras::Opcoes opcoes;
        opcoes.layout = layout;
        opcoes.abate = abate;
        opcoes.pallet = pallet;
        return samplegen::GeradorAmostras::linhaValida(opcoes, i);
    }

    static QString com(const QString &linha, int posicao, const char *texto)
    {
        return samplegen::LinhaFixa(linha).bruto(posicao, QString::fromUtf8(texto)).linha();
    }

    ConsultaFalsa consulta;

private:
    std::deque<QByteArray> m_textos;
};

// One content-test case: a line changed at one place, and the findings.
struct CasoConteudo
{
    const char *nome;
    int posicao;
    const char *texto;
    QList<Inconsistencia> esperado;
};

inline void PrintTo(const CasoConteudo &caso, std::ostream *os)
{
    *os << caso.nome;
}

inline std::string nomeCaso(const ::testing::TestParamInfo<CasoConteudo> &info)
{
    return info.param.nome;
}

} // namespace teste
} // namespace zorva::productimport
