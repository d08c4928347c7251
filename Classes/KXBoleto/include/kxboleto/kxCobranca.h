#pragma once
// The bank-slip family's collection model, in one include.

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
