#pragma once

#include <report/PreparedReport.h>

#include <ui/Form.h>

class TNumEdit;
class TppViewer;

namespace zorva::report {
class Report;
}
namespace zorva::ui {
class ComboBox;
class Label;
class MenuItem;
class Panel;
class PopupMenu;
class SpeedButton;
class ToolBar;
}

// Shows a report on screen, maximized, with page navigation, a page box, a
// zoom list and printing. The caller keeps the report. Pages prepared
// elsewhere (reports built page by page) show the same way.
class TF_Preview : public zorva::ui::Form
{
    ZORVA_OWNER_CLASS(TF_Preview)
public:
    explicit TF_Preview(QWidget *owner = nullptr);

    // Shows the report modally; returns when the window closes.
    void Execute(zorva::report::Report &Report);
    // Shows pages already prepared modally, under `Caption` when one is
    // given; the page box has nothing to produce again.
    void Execute(zorva::report::PreparedReport Pages, const QString &Caption = {});

    TppViewer *ppViewer1 = nullptr;
    zorva::ui::Panel *Panel1 = nullptr;
    zorva::ui::Label *L_Status = nullptr;
    zorva::ui::ToolBar *ToolBar1 = nullptr;
    zorva::ui::SpeedButton *B_Sair = nullptr;
    zorva::ui::SpeedButton *B_Imprime = nullptr;
    zorva::ui::SpeedButton *SpeedButton3 = nullptr;
    zorva::ui::SpeedButton *SpeedButton4 = nullptr;
    zorva::ui::SpeedButton *SpeedButton5 = nullptr;
    zorva::ui::SpeedButton *SpeedButton6 = nullptr;
    zorva::ui::Label *Label2 = nullptr;
    TNumEdit *NumEdit1 = nullptr;
    zorva::ui::Label *Label3 = nullptr;
    zorva::ui::ComboBox *ComboBox1 = nullptr;
    zorva::ui::PopupMenu *PopupMenu1 = nullptr;

    // The report's pages were produced for the page box in this showing.
    bool Executed = false;

    void FormShow(QObject *Sender);
    void B_SairClick(QObject *Sender);
    void B_ImprimeClick(QObject *Sender);
    void SpeedButton3Click(QObject *Sender);
    void SpeedButton4Click(QObject *Sender);
    void SpeedButton5Click(QObject *Sender);
    void SpeedButton6Click(QObject *Sender);
    void ppViewer1PageChange(QObject *Sender);
    void ppViewer1StatusChange(QObject *Sender);
    void NumEdit1Enter(QObject *Sender);
    void NumEdit1Exit(QObject *Sender);
    void NumEdit1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void ComboBox1Change(QObject *Sender);
    void Imprime1Click(QObject *Sender);
    void Irparapgina1Click(QObject *Sender);
    void Zoom1Click(QObject *Sender);
    void Sair1Click(QObject *Sender);
};
