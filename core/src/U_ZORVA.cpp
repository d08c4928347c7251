/*
 * Answers small database questions, mostly by building a local Statement, binding its parameters,
 * opening it and reading the first row. The sequence routines instead ask the Database directly
 * and reword a single kind of failure. Two routines run no SQL: RegistroAlterado inspects a
 * dataset the caller already has open, and IIfVariante only converts a variant. The routines keep
 * no state between calls; what they share is the alias constant and the variant helpers.
 */
#include "core/U_ZORVA.h"

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Dataset.h>
#include <data/Dialect.h>
#include <data/FormatFloat.h>
#include <data/Query.h>

#include <algorithm>
#include <vector>

namespace {

using zorva::data::DataError;
using zorva::data::Database;
using zorva::data::Query;

const QString DataBase = QStringLiteral("Data_Base");

// A statement object on "Data_Base" for one routine.
class Statement : public Query {
public:
    // Only sets the SQL. The caller binds parameters and then calls open(), in that order, and the
    // local object is destroyed on return or exception.
    explicit Statement(const QStringList &lines) : Query(Database::byAlias(DataBase)) { setSql(lines); }
};

// The text form of a variant as the platform's variant-to-text gives it:
// numbers and dates with the system's format settings, a whole number as
// its digits.
QString variantText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return zorva::data::formatFloat(QString(), value.toDouble());
    case QMetaType::QDateTime:
        return zorva::data::formatDateTime(QString(), value.toDateTime());
    case QMetaType::QDate:
        // A date without a time becomes the start of its day, so that it goes through the same
        // formatter as a date-time.
        return zorva::data::formatDateTime(QString(), value.toDate().startOfDay());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

// Used for the wording of the conversion error; types without a case here appear under their Qt
// name.
QString variantTypeName(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("Null");
    switch (value.typeId()) {
    case QMetaType::QString:
        return QStringLiteral("String");
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return QStringLiteral("Date");
    case QMetaType::QByteArray:
        return QStringLiteral("Array Byte");
    default:
        return QString::fromLatin1(value.metaType().name());
    }
}

[[noreturn]] void cannotConvertToBoolean(const QVariant &value)
{
    throw DataError(QStringLiteral("Could not convert variant of type (%1) into type (Boolean)")
                        .arg(variantTypeName(value)));
}

// The platform's variant-to-Boolean conversion.
bool variantToBoolean(const QVariant &value)
{
    // Null is refused before the switch, because toBool() or toLongLong() on a null variant would
    // quietly answer false or 0.
    if (value.isNull())
        cannotConvertToBoolean(value);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong() != 0;
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble() != 0.0;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        // Text other than the two words is tried as a number: "0" gives false and "2" gives true.
        // A parse failure is turned into the conversion error, so callers see one message for
        // every value that does not convert.
        try {
            return zorva::data::textToFloat(text) != 0.0;
        } catch (const DataError &) {
            cannotConvertToBoolean(value);
        }
    }
    default:
        cannotConvertToBoolean(value);
    }
}

} // namespace

QString NomeDaEmpresa(double Codigo)
{
    if (Codigo <= 0)
        return QStringLiteral("<Todas>");
    Statement q({QStringLiteral("select RAZAO_SOCIAL NOME from ZORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    q.paramByName(QStringLiteral("empresa")).setAsFloat(Codigo);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("NOME")).asString().toUpper();
}

QImage LogotipoEmpresa()
{
    try {
        Statement q({QStringLiteral("SELECT LOGOTIPO FROM ZORVA_FIS.EMPRESA"),
                     QStringLiteral(" WHERE CODIGO_EMPRESA = pkg_zorva_get_empresa()")});
        q.open();
        if (q.isEmpty() || q.fieldByName(QStringLiteral("LOGOTIPO")).isNull())
            return QImage();
        // fromData gives a null image for bytes it cannot decode, without throwing, so a damaged
        // logo ends like a missing one.
        return QImage::fromData(q.fieldByName(QStringLiteral("LOGOTIPO")).asBytes());
    } catch (...) {
        // no logo is the answer to every failure on the way
        return QImage();
    }
}

QString UsuarioBanco()
{
    // usuario_banco() answers the login: the SQL keyword USER follows a role change.
    Statement q({QStringLiteral("select usuario_banco() \"USER\" from dual")});
    q.open();
    // dual yields one row, so the field is read without an emptiness test.
    return q.fieldByName(QStringLiteral("USER")).asString();
}

QVariant BuscaCampo(const QString &Tabela, const QString &Campo, const QString &CampoChave,
                    const QString &Condicao, const QVariant &Valor)
{
    // Names cannot be bound as parameters, so they are joined into the text; only the key value is
    // bound. Table T, field A, key K and condition "X=1 OR Y=2" give "SELECT A FROM T WHERE K =
    // :1" followed by "AND (X=1 OR Y=2)".
    QStringList lines{QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM ") + Tabela + QStringLiteral(" WHERE ")
                      + CampoChave + QStringLiteral(" = :1")};
    // The parentheses keep an OR inside the condition from bypassing the key test, since AND binds
    // tighter.
    if (!Condicao.isEmpty())
        lines << QStringLiteral("AND (") + Condicao + QStringLiteral(")");
    Statement q(lines);
    // The key is bound as text whatever its type: the integer 12 goes as "12".
    q.paramByName(QStringLiteral("1")).setAsString(variantText(Valor));
    q.open();
    if (q.isEmpty())
        return QVariant();
    return q.field(0).value();
}

QVariant EmpresaAtual()
{
    Statement q({QStringLiteral("select pkg_zorva_get_empresa() EMPRESA from dual")});
    q.open();
    return QVariant(int(q.fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

double ProximoSequencial(const QString &Sequencia)
{
    // The trimmed name serves both the lookup and the error message.
    const QString name = Sequencia.trimmed();
    try {
        // A double holds whole numbers exactly up to 2^53 (9007199254740992).
        return double(Database::byAlias(DataBase).nextValue(name));
    } catch (const zorva::data::MissingSequenceError &) {
        throw DataError(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"));
    }
    // Any other failure (a lock, the disk, a lost connection) keeps the
    // database's own message: it is not a missing sequence.
}

std::vector<qint64> ProximosSequenciais(const QString &Sequencia, qint64 Quantidade)
{
    const QString name = Sequencia.trimmed();
    try {
        return Database::byAlias(DataBase).nextValues(name, Quantidade);
    } catch (const zorva::data::MissingSequenceError &) {
        throw DataError(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"));
    }
}

QDateTime DataServidor()
{
    Database &db = Database::byAlias(DataBase);
    // The dialect supplies the clock expression, so the SQL here is not tied to one server's
    // function name.
    Statement q({QStringLiteral("SELECT %1 \"Data\" FROM DUAL").arg(db.dialect().serverClockExpression())});
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

bool RegistroAlterado(const zorva::data::Dataset *Query)
{
    using zorva::data::DatasetState;
    // No dataset, a closed one or one without records counts as unchanged.
    if (!Query || !Query->isActive() || Query->isEmpty())
        return false;
    const DatasetState state = Query->state();
    for (int i = 0; i < Query->fieldCount(); ++i) {
        const zorva::data::Field &f = Query->field(i);
        // Blobs are judged by their modified flag in every state, before the state is looked at;
        // other fields count only in Edit or Insert.
        if (f.isBlob()) {
            if (f.isModified())
                return true;
        } else if (state == DatasetState::Edit) {
            // textOf renders the old value as the field's own text, so like is compared with like,
            // and a value typed again unchanged does not count as a change.
            if (f.asString() != f.textOf(f.oldValue()))
                return true;
        } else if (state == DatasetState::Insert) {
            // A new record has no earlier values to compare with, so one non-null field is enough,
            // even if a default filled it.
            if (!f.isNull())
                return true;
        }
    }
    return false;
}

void ParametrosSessaoBDE(QStringList &Texto)
{
    // One statement reads and deletes the rows, so that none is deleted
    // unread or read twice, whatever transaction the caller is in; the
    // hand-over table shows each session only its own rows.
    Statement q({QStringLiteral("delete from zorva.zorva_session where name like '*BDE*%'"),
                 QStringLiteral("returning name, c_value, n_value")});
    // Opening runs the delete, and the returning clause delivers the removed rows as a result set.
    q.open();
    struct Linha {
        QVariant ordem;
        QString texto;
    };
    // Rows are collected with their order value kept apart from the text: name "*BDE*EMPRESA" with
    // c_value "3" becomes "EMPRESA=3".
    std::vector<Linha> linhas;
    for (q.first(); !q.eof(); q.next()) {
        // Each row is one entry, whatever its value holds.
        linhas.push_back({q.fieldByName(QStringLiteral("n_value")).value(),
                          q.fieldByName(QStringLiteral("name")).asString().remove(QStringLiteral("*BDE*"))
                              + QLatin1Char('=') + q.fieldByName(QStringLiteral("c_value")).asString()});
    }
    // In n_value order, rows without one last.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
        // Two rows without an order value compare as equal, which the sort needs for a consistent
        // ordering; being stable, it keeps equal rows as they were read. Order values 2, null, 1
        // come out as 1, 2, null.
        if (a.ordem.isNull() || b.ordem.isNull())
            return !a.ordem.isNull() && b.ordem.isNull();
        return a.ordem.toDouble() < b.ordem.toDouble();
    });
    QStringList resultado;
    for (const Linha &l : linhas)
        resultado << l.texto;
    // Assigned only after everything has succeeded, so an exception earlier leaves the caller's
    // list as it was.
    Texto = resultado;
}

QVariant IIfVariante(const QVariant &Condicao, const QVariant &SeVerdadeiro, const QVariant &SeFalso)
{
    // Both alternatives are evaluated by the caller before the call, unlike with the ?: operator,
    // so neither may depend on the condition to be valid.
    return variantToBoolean(Condicao) ? SeVerdadeiro : SeFalso;
}
