#pragma once
// The records of a return file, read one at a time. Every line is a record
// (CR LF, LF or CR ends a line; a final line end adds no empty line), checked
// against the width of its layout as soon as the reader knows that width: a
// longer line is refused with its number and length, and no more of it is
// ever held than the width and a little. A shorter line is the record with
// its trailing blanks cut, where the layout allows it; in a layout of whole
// records (each ends with a field that is never blank) it is a damaged
// record, refused with its number and length.

#include <QString>

#include <exception>
#include <vector>

class TkxRetornoCNAB
{
public:
    // The widest layout: before a reader sets the width, no line is held
    // beyond this.
    static constexpr int LarguraMaxima = 400;

    virtual ~TkxRetornoCNAB();

    // Moves to the next record; false past the last line. Refuses a line
    // longer than the width.
    bool Proximo();
    // Moves to the next line that holds a record, passing over empty lines.
    bool ProximoRegistro();
    // Whether the file has at least ALinhas lines from its start: reads ahead
    // without moving.
    bool TemLinhas(int ALinhas);
    // The current record (at most the width, or LarguraMaxima, of it).
    const QString &Registro() const { return FRegistro; }
    // Its whole length in characters, line end excluded.
    qsizetype Tamanho() const { return FTamanho; }
    // Its line number, from 1; 0 before the first.
    qint64 Linha() const { return FLinha; }
    // Every record from now on must fit in ALargura characters, the current
    // one too; with AInteiros, every line that is not empty must be exactly
    // that long.
    void DefinirLargura(int ALargura, bool AInteiros = false);
    int Largura() const { return FLargura; }
    // The records are a file read whole, whose last record must be its
    // trailer (the only mark that it arrived whole); lines a caller split
    // and hands on are read as they are.
    bool ExigeTrailer() const { return FExigeTrailer; }

protected:
    explicit TkxRetornoCNAB(bool AExigeTrailer) : FExigeTrailer(AExigeTrailer) {}

    // The next line of the file: up to ALimite characters of it in ALinha
    // (a longer line may leave ALinha empty) and its whole length in
    // ATamanho. ANumero is its line number, for messages. False at the end of
    // the file.
    virtual bool LerLinha(qint64 ANumero, QString &ALinha, qsizetype ALimite, qsizetype &ATamanho) = 0;

private:
    struct LinhaLida
    {
        QString texto;
        qsizetype tamanho = 0;
        // A line that could not be read fails when the reader reaches it.
        std::exception_ptr erro;
    };

    qsizetype Limite() const { return FLargura > 0 ? FLargura : LarguraMaxima; }
    void ExigirLargura() const;

    QString FRegistro;
    qsizetype FTamanho = 0;
    qint64 FLinha = 0;
    int FLargura = 0;
    bool FInteiros = false;
    const bool FExigeTrailer;
    // Lines read ahead by TemLinhas, in order.
    std::vector<LinhaLida> FAdiante;
    bool FFim = false;
};
