#include "kxboleto/kxCobranca.h"

TkxCobranca::TkxCobranca(QObject *AOwner) : QObject(AOwner) {}

TkxCobranca::~TkxCobranca() = default;
