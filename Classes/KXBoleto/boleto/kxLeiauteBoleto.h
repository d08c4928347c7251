#pragma once
// The printable slip: one band report with the delivery receipt, the payer's
// receipt, the registration form and the compensation form. The four layouts
// share one grid of boxes; each derived class names its own variant.

#include <report/BarCodeItem.h>
#include <report/Band.h>
#include <report/ImageItem.h>
#include <report/Label.h>
#include <report/Memo.h>
#include <report/Report.h>

#include <QHash>
#include <QString>

class TkxLeiauteBoleto : public zorva::report::Report
{
public:
    enum class TModelo { Padrao, Banestes, Caixa, SemRegistro };

    // The three bands that share the grid, in the suffix order of their
    // component names: "" (payer's receipt), "2" (registration), "3"
    // (compensation form).
    enum TBandaGrade { bgRecibo, bgFicha, bgCompensacao };

    ~TkxLeiauteBoleto() override;

    TModelo Modelo() const { return FModelo; }

    zorva::report::Band *QRBandComprovanteEntrega = nullptr;
    zorva::report::Band *QRSubDetail1 = nullptr;
    zorva::report::Band *QRFichaRegistro = nullptr;
    zorva::report::Band *bandDetalhe = nullptr;

    // A component by its name, or null.
    zorva::report::Item *Componente(const QString &ANome) const { return FComponentes.value(ANome); }
    // The same, of its kind; raises when the layout has no such component
    // (a fill that names a missing box is a programming fault).
    zorva::report::Label &Rotulo(const QString &ANome) const;
    zorva::report::Memo &Memo(const QString &ANome) const;
    zorva::report::ImageItem &Figura(const QString &ANome) const;
    zorva::report::BarCodeItem &Barras(const QString &ANome) const;

    // The instruction lines of the payer's receipt.
    QStringList txtInstrucoes() const;

    // The grid band of a suffix, and the suffixed name of a grid component
    // (the few components whose twins are named otherwise come from a table).
    zorva::report::Band *BandaGrade(TBandaGrade ABanda) const;
    QString NomeGrade(const QString &ABase, TBandaGrade ABanda) const;

    // The logo component of a bank in a band ("Entrega" for the delivery
    // receipt, else a grid band), empty when the band has none.
    QString NomeLogo(const QString &ABanco, const zorva::report::Band *ABanda) const;
    // Every logo component of a band.
    QStringList LogosDaBanda(const zorva::report::Band *ABanda) const;

    // Placeholder logo of a bank: its code and short name, drawn by the
    // program (the same picture for every band and every call).
    static QImage LogoBanco(const QString &ABanco);

protected:
    explicit TkxLeiauteBoleto(TModelo AModelo);

private:
    template <class T>
    T &Tipado(const QString &ANome) const;
    void Registrar(zorva::report::Item *AItem);
    // The design caption of the layout: the older one in the unregistered layout.
    QString Legenda(const QString &APadrao, const QString &ASemRegistro) const
    {
        return FModelo == TModelo::SemRegistro ? ASemRegistro : APadrao;
    }
    void MontarEntrega();
    void MontarGrade(TBandaGrade ABanda);

    TModelo FModelo;
    QHash<QString, zorva::report::Item *> FComponentes;
    QHash<const zorva::report::Band *, QStringList> FLogos;
};
