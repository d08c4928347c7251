#pragma once

#include "LayoutImportacao.h"

namespace zorva::productimport {

// Semicolon-separated lines of ten fields in a fixed order; numbers are
// decimal numbers in kilograms, stored as written. Findings name a field by
// its label instead of a position.
class LayoutCSV : public LayoutImportacao
{
public:
    static constexpr QChar kDelimitador = u';';
    static constexpr int kQuantidadeDelimitadores = 9;

    LayoutCSV(ConsultaImportacao &consulta, ContextoImportacao contexto);

    std::optional<QString> colunaLayout() const override;
    void verificarEstrutura(const QString &linha, int numero, QList<Inconsistencia> &saida) const override;
    void verificarConteudo(const QString &linha, int numero, QList<Inconsistencia> &saida) override;

    // The position of the n-th delimiter counted from just after the one
    // before it; 0 when the line holds fewer than n (n of 0 counts as 1).
    static qsizetype PosicaoDelimitador(int n, QStringView linha, QStringView delimitador);
    // Field n (from 1; 0 or less counts as 1). Past the last delimiter every
    // field is the text after it; without delimiters, the whole line.
    static QStringView ExtraiCampo(int n, QStringView linha, QStringView delimitador);
    // Field indice + 1 (indice 0 to 9; any other index gives field 1).
    static QStringView CampoCSV(int indice, QStringView linha);

protected:
    QStringView texto(QStringView linha, const Campo &campo) const override;
    const Passo &passoCaixa() const override;
    const Campo &campoProduto() const override;
    const char *posicaoProdutoArmazenamento() const override;
    ItemImportado montarItem(QStringView linha, int numero) override;
};

} // namespace zorva::productimport
