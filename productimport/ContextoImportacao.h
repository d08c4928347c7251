#pragma once

#include <QString>

namespace zorva::productimport {

// What a layout needs to know about the run besides the file's lines.
struct ContextoImportacao
{
    qint64 codigoFornecedor = 0; // the import header's supplier
    QString nomeArquivo;         // the file's name without its folder
    QString serie;               // the detail window's "Série" text at storing time
    QString documento;           // the detail window's "Documento" text at storing time
};

} // namespace zorva::productimport
