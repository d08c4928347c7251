#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

namespace zorva::productimport {

// The one-letter status of an import header (the first character of STATUS)
// and the rules that follow from it.
namespace situacao {
inline constexpr QChar Pendente = u'P';
inline constexpr QChar Divergente = u'D';
inline constexpr QChar Importado = u'I';
inline constexpr QChar Cancelado = u'C';
} // namespace situacao

// The status letter of a STATUS value: its first character, a null QChar
// when it is empty or null.
QChar SituacaoDe(const QVariant &status);

// Whether an import in this status may be deleted, cancelled, have files
// removed or get a load list: pending or divergent only.
bool PendenteOuDivergente(QChar situacao);

// The commands that the status guards, each refused with its own text.
enum class OperacaoCabecalho { Exclusao, Cancelamento, RemocaoArquivos, InclusaoArquivos };
QString MensagemSituacaoNaoPermitida(OperacaoCabecalho operacao);

// An undo finds the import no longer imported.
QString MensagemDesfazerSomenteImportado();

// An operation finds the stored import changed by another session since the
// window read it, and leaves it as the other session stored it.
QString MensagemAlteradaPorOutroUsuario();
// A file removal finds the file already removed by another session.
QString MensagemArquivoRemovidoPorOutroUsuario();

// The list's text colour of a status; invalid (keep the style's colour) for
// any other letter.
QColor CorSituacao(QChar situacao);

// The header's LAYOUT for an entry of the detail window's layout box
// ("206", "CSV", "218", "251"), empty for any other index; and back, with
// every other value giving the first entry.
QString LayoutDoItem(int indice);
int ItemDoLayout(const QString &layout);

} // namespace zorva::productimport
