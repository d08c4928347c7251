#pragma once
// The bank-slip family's collection model, in one include, and the
// collection of titles that remittance and return files are made of.

#include "kxboleto/kxBanco.h"
#include "kxboleto/kxCedente.h"
#include "kxboleto/kxCobCodBar.h"
#include "kxboleto/kxContaBancaria.h"
#include "kxboleto/kxDataHora.h"
#include "kxboleto/kxEndereco.h"
#include "kxboleto/kxEnumeracoes.h"
#include "kxboleto/kxErro.h"
#include "kxboleto/kxPessoa.h"
#include "kxboleto/kxRegraBanco.h"
#include "kxboleto/kxRotinas.h"
#include "kxboleto/kxTitulo.h"
#include "kxboleto/kxTituloList.h"
#include "kxboleto/kxValor.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QIODevice;

// One remittance or return file: its name, number, date, layout and
// direction, and the titles it carries (owned). The bank rules of the banks
// with collection files read and fill it.
class TkxCobranca : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString NomeArquivo MEMBER NomeArquivo)
    Q_PROPERTY(int NumeroArquivo MEMBER NumeroArquivo)
    Q_PROPERTY(double DataArquivo MEMBER DataArquivo)
    Q_PROPERTY(TLayoutArquivo LayoutArquivo MEMBER LayoutArquivo)
    Q_PROPERTY(TTipoMovimento TipoMovimento MEMBER TipoMovimento)

public:
    explicit TkxCobranca(QObject *AOwner = nullptr);
    ~TkxCobranca() override;

    QString NomeArquivo;
    int NumeroArquivo = 0;
    TkxDataHora DataArquivo = 0;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;

    TkxTituloList &Titulos() { return FTitulos; }
    const TkxTituloList &Titulos() const { return FTitulos; }

    // Writes the remittance file NomeArquivo through the rule of the first
    // title's bank when the rule answers true (the file is replaced whole or
    // not at all); returns the rule's answer.
    bool GerarRemessa();
    // Reads the return file NomeArquivo into Titulos through the rule of the
    // bank that the file names; false for a file of fewer than three lines.
    // The file is read as a stream, one record at a time: single-byte text,
    // or UTF-8 after a byte-order mark; any line end. A failure raises its
    // message and leaves Titulos empty.
    bool LerRetorno();
    // The same from a device open for reading (NomeArquivo only names it in
    // messages).
    bool LerRetorno(QIODevice &AArquivo);
    // The plain-text report of the collection and every title.
    QStringList GerarRelatorio() const;
    QStringList Relatorio() const { return GerarRelatorio(); }

    // The lines of a return file: single-byte text unless it begins with a
    // UTF-8 byte-order mark (then a line that is not UTF-8 is refused); CR
    // LF, LF or CR end a line, and a final line end adds no empty line.
    static QStringList LinhasDoArquivo(const QByteArray &AConteudo);

private:
    TkxTituloList FTitulos;
};
