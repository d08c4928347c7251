#pragma once

#include "LayoutImportacao.h"

namespace zorva::productimport {

// Semicolon-separated lines of ten fields in a fixed order; numbers are
// decimal numbers in kilograms, stored as written. Findings name a field by
// its label instead of a position.
class LayoutCSV : public LayoutImportacao
{
public:
    static constexpr char kDelimitador = ';';
    static constexpr int kQuantidadeDelimitadores = 9;

    LayoutCSV(ConsultaImportacao &consulta, ContextoImportacao contexto);

    std::optional<QString> colunaLayout() const override;
    void verificarEstrutura(const LinhaArquivo &linha, int numero, QList<Inconsistencia> &saida) const override;
    // The line split into its ten fields once (CamposLinha::separar()),
    // each as CampoCSV gives it.
    CamposLinha campos(const LinhaArquivo &linha) const override;

    // The field routines of the layout, over a line's text (UTF-8; the
    // delimiter is ASCII, so counting bytes finds what counting characters
    // does).
    // The position of the n-th delimiter counted from just after the one
    // before it; 0 when the line holds fewer than n (n of 0 counts as 1).
    static qsizetype PosicaoDelimitador(int n, QByteArrayView linha, QByteArrayView delimitador);
    // Field n (from 1; 0 or less counts as 1). Past the last delimiter every
    // field is the text after it; without delimiters, the whole line.
    static QByteArrayView ExtraiCampo(int n, QByteArrayView linha, QByteArrayView delimitador);
    // Field indice + 1 (indice 0 to 9; any other index gives field 1).
    static QByteArrayView CampoCSV(int indice, QByteArrayView linha);

protected:
    void testarConteudo(const CamposLinha &campos, int numero, QList<Inconsistencia> &saida) override;
    const Passo &passoCaixa() const override;
    const Campo &campoProduto() const override;
    const char *posicaoProdutoArmazenamento() const override;
    ItemImportado montarItem(const CamposLinha &campos, int numero) override;
};

} // namespace zorva::productimport
