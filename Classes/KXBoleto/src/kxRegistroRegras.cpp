/*
 * Fills the shared registry with one rule object per supported bank. Each call hands a new rule to
 * Registrar, which takes ownership and indexes it by code. It has to run before rules are looked
 * up, since PorCodigo answers null for a bank that is not registered. Supporting another bank here
 * takes its include and one more Registrar call.
 */
#include "kxboleto/kxRegraBanco.h"

#include "kxCob001.h"
#include "kxCob004.h"
#include "kxCob021.h"
#include "kxCob033.h"
#include "kxCob094.h"
#include "kxCob104.h"
#include "kxCob212.h"
#include "kxCob224.h"
#include "kxCob237.h"
#include "kxCob246.h"
#include "kxCob275.h"
#include "kxCob329.h"
#include "kxCob341.h"
#include "kxCob347.h"
#include "kxCob356.h"
#include "kxCob399.h"
#include "kxCob409.h"
#include "kxCob422.h"
#include "kxCob453.h"
#include "kxCob457.h"
#include "kxCob479.h"
#include "kxCob604.h"
#include "kxCob643.h"
#include "kxCob653.h"
#include "kxCob707.h"
#include "kxCob745.h"
#include "kxCob748.h"
#include "kxCob756.h"

void RegistrarRegrasBancos()
{
    // The order of the bank units at start-up. Registering a name twice adds
    // nothing, so a second call leaves the registry as it is.
    TkxRegistroBancos &registro = TkxRegistroBancos::Instancia();
    // NomesClasses lists the names in this order, so moving a line changes that list. The order
    // would also decide between two rules with the same code, where the later one answers
    // PorCodigo. The results are ignored because a repeated name is harmless: the new object is
    // simply destroyed. A rule taken out with Remover returns on a second call, but at the end of
    // the list.
    registro.Registrar(std::make_unique<TkxBanco707>());
    registro.Registrar(std::make_unique<TkxBanco237>());
    registro.Registrar(std::make_unique<TkxBanco001>());
    registro.Registrar(std::make_unique<TkxBanco004>());
    registro.Registrar(std::make_unique<TkxBanco275>());
    registro.Registrar(std::make_unique<TkxBanco356>());
    registro.Registrar(std::make_unique<TkxBanco033>());
    registro.Registrar(std::make_unique<TkxBanco341>());
    registro.Registrar(std::make_unique<TkxBanco453>());
    registro.Registrar(std::make_unique<TkxBanco422>());
    registro.Registrar(std::make_unique<TkxBanco399>());
    registro.Registrar(std::make_unique<TkxBanco479>());
    registro.Registrar(std::make_unique<TkxBanco409>());
    registro.Registrar(std::make_unique<TkxBanco347>());
    registro.Registrar(std::make_unique<TkxBanco653>());
    registro.Registrar(std::make_unique<TkxBanco745>());
    registro.Registrar(std::make_unique<TkxBanco748>());
    registro.Registrar(std::make_unique<TkxBanco756>());
    registro.Registrar(std::make_unique<TkxBanco104>());
    registro.Registrar(std::make_unique<TkxBanco246>());
    registro.Registrar(std::make_unique<TkxBanco212>());
    registro.Registrar(std::make_unique<TkxBanco643>());
    registro.Registrar(std::make_unique<TkxBanco224>());
    registro.Registrar(std::make_unique<TkxBanco021>());
    registro.Registrar(std::make_unique<TkxBanco604>());
    registro.Registrar(std::make_unique<TkxBanco329>());
    registro.Registrar(std::make_unique<TkxBanco457>());
    registro.Registrar(std::make_unique<TkxBanco094>());
}
