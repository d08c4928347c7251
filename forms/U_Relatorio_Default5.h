#pragma once

#include "report/Report.h"

namespace zorva::report {
class ImageItem;
class Label;
class ShapeItem;
class SystemData;
}

// The system's base printed report: an A4 portrait page with 10 mm margins,
// the company's logo and the report's title in the page header, and the
// system's name, the time of issue and the page number in the page footer.
// Concrete reports derive from it and add their own bands.
class TF_Relatorio_Default5 : public zorva::report::Report
{
public:
    TF_Relatorio_Default5();
    ~TF_Relatorio_Default5() override;

    // Page header.
    zorva::report::Band *QRBand2 = nullptr;
    zorva::report::ImageItem *QRImage1 = nullptr; // the company logo; tag 1 once loaded (or tried)
    zorva::report::Label *QRLabel1 = nullptr;     // the report's title
    zorva::report::ShapeItem *QRShape2 = nullptr;
    // Page footer.
    zorva::report::Band *QRBand4 = nullptr;
    zorva::report::ShapeItem *ShapeRodape = nullptr;
    zorva::report::Label *QRLabel4 = nullptr;
    zorva::report::Label *QRLabel5 = nullptr;
    zorva::report::SystemData *QRSysData1 = nullptr;
    zorva::report::Label *QRLabel6 = nullptr;
    zorva::report::SystemData *QRSysData2 = nullptr;

protected:
    void QuickRepBeforePrint(zorva::report::Report &Sender);
    void QRBand2BeforePrint(zorva::report::Band &Sender, bool &PrintBand);

private:
    void CarregarLogotipo();
};
