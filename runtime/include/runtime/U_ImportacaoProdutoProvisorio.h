#pragma once

#include <ui/Form.h>
#include <ui/OwnerClass.h>

// PROVISIONAL: stands in for the product-import list window
// (TF_ImportacaoProduto) until the product-import unit provides it, so that
// Ex_F_ImportacaoProduto, its clock check and the host can run end to end.
// It shows the window's caption and a note and does nothing else. The
// product-import unit replaces it by registering its own window class in
// the start-up list.
class TF_ImportacaoProdutoProvisorio : public zorva::ui::Form {
    ZORVA_OWNER_CLASS(TF_ImportacaoProdutoProvisorio)
public:
    explicit TF_ImportacaoProdutoProvisorio(QWidget *owner = nullptr);

    void B_SairClick(QObject *Sender);
};

// Registers the provisional window as the list window of Ex_F_ImportacaoProduto.
void RegistraJanelaImportacaoProdutoProvisoria();
