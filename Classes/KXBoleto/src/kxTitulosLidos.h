#pragma once
// The titles read from one return file, kept as their records until the
// title list builds each on its first use: a title is one record (400
// positions) or two (240: its T segment and the U after it), and is built by
// the very fill routines that checked the records while the file was read,
// so building cannot fail. The records are kept single-byte (as they are,
// UTF-16, when a character does not fit in one byte), in blocks that are
// never moved: a file's titles take about the file's size until they are
// built.

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

class TkxTitulo;

class TkxTitulosLidos
{
public:
    virtual ~TkxTitulosLidos();

    int Quantidade() const { return int(FTitulos.size()); }
    // A new title from the records of title AIndice.
    std::unique_ptr<TkxTitulo> Montar(int AIndice) const;

    // Keeps the first record of a new title.
    void Guardar(QStringView ARegistro);
    // Keeps the second record of the last title.
    void GuardarSegundo(QStringView ARegistro);

    // Fills ATitulo (a new title) from its records; ASegundo is empty when
    // the title has one. The readers fill a work title with it as they read.
    virtual void Preencher(QStringView APrimeiro, QStringView ASegundo, TkxTitulo &ATitulo) const = 0;

private:
    struct Titulo
    {
        quint64 inicio;
        quint16 tamanho[2];
        // Bit n: record n is kept as UTF-16.
        quint8 utf16;
    };

    // Where a record of up to ABytes goes: in the current block, or a new one.
    char *Reservar(qsizetype ABytes);
    // Appends a record; its size in bytes and whether it is UTF-16.
    std::pair<quint16, bool> Acrescentar(QStringView ARegistro);
    QString Registro(quint64 AInicio, quint16 ATamanho, bool AUtf16) const;

    std::vector<std::unique_ptr<char[]>> FBlocos;
    qsizetype FUsado = 0;
    std::vector<Titulo> FTitulos;
};
