/*
 * Defines a product import window whose own handler just closes it, and a function that registers
 * a factory for it.
 */
#include "runtime/U_ImportacaoProdutoProvisorio.h"

#include "runtime/ImportacaoProdutoEntrada.h"

const zorva::ui::OwnerClass &TF_ImportacaoProdutoProvisorio::staticClass()
{
    static const zorva::ui::OwnerClass cls =
        zorva::ui::OwnerClass::define<TF_ImportacaoProdutoProvisorio>("TF_ImportacaoProdutoProvisorio")
            .handler("B_SairClick", &TF_ImportacaoProdutoProvisorio::B_SairClick);
    return cls;
}

TF_ImportacaoProdutoProvisorio::TF_ImportacaoProdutoProvisorio(QWidget *owner) : zorva::ui::Form(owner) {}

void TF_ImportacaoProdutoProvisorio::B_SairClick(QObject *)
{
    Close();
}

void RegistraJanelaImportacaoProdutoProvisoria()
{
    // The lambda captures nothing: the owner arrives as an argument when the factory runs, so no
    // widget has to exist at registration.
    RegistraJanelaImportacaoProduto(
        [](QWidget *owner) -> zorva::ui::Form * { return zorva::ui::Form::create<TF_ImportacaoProdutoProvisorio>(owner); });
}
