#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zorva::samplegen {

// Writes supplier label files of the four layouts: valid ones, and ones with
// chosen faults. Layouts are numbered as the detail window's layout box:
// 0 standard, 1 semicolon-separated, 2 218 positions, 3 251 positions.
class GeradorAmostras
{
public:
    enum class Defeito {
        Curta,               // one character short of the layout's minimum (CSV: two fields missing)
        Longa,               // one character over the maximum (CSV: a tenth delimiter; 218: none)
        EmBranco,            // the line is empty
        SemDelimitador,      // CSV: no ";" at all
        SemCaixa,            // box number blank
        SemProduto,          // product code equal to its zero filler
        ProdutoDesconhecido, // product code that no mapping knows ("99999")
        SemDataProducao,     // production date equal to its zero filler
        DataInvalida,        // production date 31/02
        PesoInvalido,        // net weight with letters (a conversion error)
        TaraEmBranco,        // tares blank (218: gross weight blank); a conversion error
        TaraZerada,          // the zero-tare rule (218: net above gross; CSV: no finding)
    };

    struct DefeitoNaLinha
    {
        Defeito defeito;
        int linha; // from 1
    };

    struct Opcoes
    {
        int layout = 0;
        int linhas = 10;
        bool abate = false;  // standard layout: 447-character lines with slaughter data
        bool pallet = false; // standard layout: pallet data, one pallet per ten boxes
        // Defaults match the demo data: supplier 101 maps these codes (and, for
        // the 218-position layout, their five-digit forms "01001" and "01002"),
        // and its integration registers this tax number, species 1 and age 2.
        QStringList produtos = {QStringLiteral("1001"), QStringLiteral("1002")};
        qint64 primeiraCaixa = 1000000001;
        QString cnpj = QStringLiteral("45987123000104");
        qint64 especie = 1;
        qint64 idade = 2;
        QDate producao = QDate(2026, 12, 1);
        QList<DefeitoNaLinha> defeitos;
    };

    enum class Codificacao { Windows1252, Utf8ComBom, Utf16LeComBom };

    struct Formato
    {
        Codificacao codificacao = Codificacao::Windows1252;
        bool somenteLf = false;          // LF instead of CR LF
        bool terminadorFinal = true;     // end the last line with a terminator
        bool linhaEmBrancoFinal = false; // add an empty last line
    };

    static std::optional<Defeito> defeitoPorNome(const QString &nome);
    static QStringList nomesDefeitos();

    // The lines of a file.
    static QStringList linhas(const Opcoes &opcoes);
    // A valid line for the box of index i (0-based) of a file.
    static QString linhaValida(const Opcoes &opcoes, int i);
    // The line with the fault applied.
    static QString aplicarDefeito(int layout, const QString &linha, Defeito defeito);
    // The bytes of a file of these lines.
    static QByteArray arquivo(const QStringList &linhas, const Formato &formato);
};

} // namespace zorva::samplegen
