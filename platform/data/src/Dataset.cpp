/*
 * Holds fetched rows in memory with a current position, and lets one row at a time be edited or
 * inserted. Each row keeps its present values and the original ones, from which the update object
 * builds its statements. post() writes a change at once, or with cached updates only marks the
 * row. applyUpdates() later writes the marked and deleted rows, and commitUpdates() or
 * cancelUpdates() settles the cache. Navigation and applying first post a pending edit, so a
 * failing post stops them.
 */
#include "data/Dataset.h"

#include "data/DataError.h"
#include "data/UpdateSql.h"

#include <algorithm>

namespace zorva::data {

Dataset::Dataset(QObject *parent) : QObject(parent) {}

Dataset::~Dataset() = default;

void Dataset::setHandler(DatasetEvent event, Handler handler)
{
    // One handler per event: a new one replaces the old, and an empty one switches the event off.
    m_handlers[size_t(event)] = std::move(handler);
}

void Dataset::fire(DatasetEvent event)
{
    // An exception from a handler reaches the caller. Thrown in BeforePost, for example, it stops
    // the post before the row is written or marked.
    if (const Handler &h = m_handlers[size_t(event)])
        h(*this);
}

void Dataset::setState(DatasetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void Dataset::requireActive() const
{
    if (m_state == DatasetState::Inactive)
        throw DataError(QStringLiteral("Operação não permitida em um conjunto de dados fechado"));
}

void Dataset::requireEditing() const
{
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        throw DataError(QStringLiteral("Conjunto de dados não está em modo de edição ou inserção"));
}

void Dataset::requireModifiable() const
{
    if (!canModify())
        throw DataError(QStringLiteral("Não é possível alterar um conjunto de dados somente leitura"));
}

bool Dataset::canModify() const
{
    // The cache alone is enough to allow editing; a missing update object is noticed only when
    // applyRow has something to write.
    return m_cachedUpdates || m_updateObject != nullptr;
}

void Dataset::disableControls()
{
    // Calls are counted, so two disables need two enables. QObject's blocking silences every
    // signal of this object, while the handlers run by fire() still work.
    if (m_controlsDisabled++ == 0)
        blockSignals(true);
}

void Dataset::enableControls()
{
    // An enable without a matching disable is ignored. The last one reports a full reset, because
    // the single changes made meanwhile were not signalled.
    if (m_controlsDisabled == 0 || --m_controlsDisabled > 0)
        return;
    blockSignals(false);
    emit rowsReset();
    emit stateChanged();
    emit currentChanged(m_current);
}

// ---- fields ---------------------------------------------------------------

void Dataset::defineFields(const QList<FieldDef> &defs)
{
    // An unchanged layout keeps the Field objects, so pointers obtained from findField survive a
    // close and reopen. Any difference in count, name, type, size or scale destroys and rebuilds
    // them all.
    bool same = int(m_fields.size()) == defs.size();
    for (int i = 0; same && i < defs.size(); ++i) {
        const Field &f = *m_fields[size_t(i)];
        same = f.fieldName() == defs[i].name && f.dataType() == defs[i].type && f.size() == defs[i].size
               && f.scale() == defs[i].scale;
    }
    if (same)
        return;
    m_fields.clear();
    for (int i = 0; i < defs.size(); ++i)
        m_fields.push_back(std::make_unique<Field>(*this, i, defs[i].name, defs[i].type, defs[i].size, defs[i].scale));
}

Field *Dataset::findField(const QString &name) const
{
    for (const auto &f : m_fields) {
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

Field &Dataset::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    const QString message = QStringLiteral("Campo '%1' não encontrado").arg(name);
    throw DataError(objectName().isEmpty() ? message : objectName() + QStringLiteral(": ") + message);
}

QStringList Dataset::fieldNames() const
{
    QStringList names;
    for (const auto &f : m_fields)
        names << f->fieldName();
    return names;
}

// ---- open / close -----------------------------------------------------------

void Dataset::appendFetchedRow(QVector<QVariant> values)
{
    auto row = std::make_shared<Row>();
    // Both copies start out equal; edits touch only values, so original keeps what was read.
    row->original = values;
    row->values = std::move(values);
    row->blobModified.fill(false, row->values.size());
    // The running number records the row's place, which cancelUpdates needs to put deleted rows
    // back where they were.
    row->order = m_nextOrder++;
    m_rows.push_back(std::move(row));
}

void Dataset::open()
{
    if (isActive())
        return;
    fire(DatasetEvent::BeforeOpen);
    m_rows.clear();
    m_deleted.clear();
    try {
        doOpen();
    } catch (...) {
        // Rows fetched before the failure are dropped, and the state is still Inactive, so open()
        // can be tried again.
        m_rows.clear();
        throw;
    }
    // -1 stands for no current row; an empty result is at its beginning and its end at once.
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    setState(DatasetState::Browse);
    emit rowsReset();
    emit currentChanged(m_current);
    fire(DatasetEvent::AfterOpen);
    fire(DatasetEvent::AfterScroll);
}

void Dataset::close()
{
    if (!isActive())
        return;
    fire(DatasetEvent::BeforeClose);
    doClose();
    m_rows.clear();
    m_deleted.clear();
    // Closing does not post: an edit in progress and cached changes not yet applied are lost.
    m_editSnapshot.reset();
    m_current = -1;
    m_eof = m_bof = true;
    setState(DatasetState::Inactive);
    emit rowsReset();
    emit currentChanged(-1);
    fire(DatasetEvent::AfterClose);
}

// ---- navigation ---------------------------------------------------------------

void Dataset::moveTo(int row)
{
    // Staying on the same row fires no scroll events and emits nothing.
    if (row == m_current)
        return;
    fire(DatasetEvent::BeforeScroll);
    m_current = row;
    emit currentChanged(m_current);
    fire(DatasetEvent::AfterScroll);
}

void Dataset::first()
{
    requireActive();
    // Posts a pending edit before moving; if that throws, the position does not change.
    checkBrowseMode();
    if (!m_rows.empty())
        moveTo(0);
    m_bof = true;
    m_eof = m_rows.empty();
}

void Dataset::last()
{
    requireActive();
    checkBrowseMode();
    if (!m_rows.empty())
        moveTo(int(m_rows.size()) - 1);
    m_eof = true;
    m_bof = m_rows.empty();
}

void Dataset::next()
{
    requireActive();
    checkBrowseMode();
    if (m_current + 1 < int(m_rows.size())) {
        moveTo(m_current + 1);
        m_bof = false;
        m_eof = false;
    } else {
        // The position stays on the last row and only the flag changes. With three rows, the third
        // next() leaves m_current at 2 and sets m_eof, so a loop that tests m_eof handles each row
        // once.
        m_eof = true;
    }
}

void Dataset::prior()
{
    requireActive();
    checkBrowseMode();
    if (m_current > 0) {
        moveTo(m_current - 1);
        m_bof = false;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

void Dataset::setRecNo(int recNo)
{
    requireActive();
    // Record numbers start at 1, so 3 means index 2. A number out of range is ignored, and that is
    // checked before a pending edit would be posted.
    if (recNo < 1 || recNo > int(m_rows.size()))
        return;
    checkBrowseMode();
    moveTo(recNo - 1);
    m_bof = m_eof = false;
}

bool Dataset::locate(const QString &names, const QVariant &values, LocateOptions options)
{
    requireActive();
    checkBrowseMode();
    QList<Field *> fields;
    for (const QString &name : names.split(u';', Qt::SkipEmptyParts))
        fields << &fieldByName(name.trimmed());
    QVariantList wanted;
    // One field takes the value as it is; several, such as "A;B", need a list with a value for
    // each.
    if (fields.size() == 1)
        wanted << values;
    else
        wanted = values.toList();
    if (wanted.size() != fields.size())
        throw DataError(QStringLiteral("Número de valores diferente do número de campos em Locate"));
    // Converted once to each field's type, not again for every row compared.
    QVariantList converted;
    for (int i = 0; i < fields.size(); ++i)
        converted << fields[i]->convert(wanted[i]);

    auto matches = [&](const Row &row) {
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant &have = row.values[fields[i]->index()];
            const QVariant &want = converted[i];
            // Null matches only null; it differs from an empty string or a zero.
            if (have.isNull() || want.isNull()) {
                if (have.isNull() != want.isNull())
                    return false;
                continue;
            }
            switch (fields[i]->dataType()) {
            case FieldType::String:
            case FieldType::Memo: {
                const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                const QString h = have.toString(), w = want.toString();
                // With partialKey the field only has to begin with the wanted text: "Mar" finds
                // "Maria".
                if (options.partialKey ? !h.startsWith(w, cs) : h.compare(w, cs) != 0)
                    return false;
                break;
            }
            case FieldType::Float:
                if (have.toDouble() != want.toDouble())
                    return false;
                break;
            default:
                // Other types count as equal when the field would show both values as the same
                // text.
                if (fields[i]->textOf(have) != fields[i]->textOf(want))
                    return false;
            }
        }
        return true;
    };
    // Searches from the first row, wherever the current one is, and stops at the first match.
    // Without a match the position stays, though a pending edit has already been posted.
    for (size_t r = 0; r < m_rows.size(); ++r) {
        if (matches(*m_rows[r])) {
            moveTo(int(r));
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

QVariant Dataset::valueAt(int row, int fieldIndex) const
{
    // A row out of range gives a null value instead of an error.
    if (row < 0 || row >= int(m_rows.size()))
        return QVariant();
    return m_rows[size_t(row)]->values.value(fieldIndex);
}

UpdateStatus Dataset::updateStatusAt(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return UpdateStatus::Unmodified;
    return m_rows[size_t(row)]->status;
}

// ---- current record -------------------------------------------------------------

QVariant Dataset::currentValue(int index) const
{
    if (m_current < 0)
        return QVariant();
    return m_rows[size_t(m_current)]->values.value(index);
}

QVariant Dataset::currentOldValue(int index) const
{
    // The old value is the one read, or the one last posted when updates are not cached; for a
    // newly inserted row it is null.
    if (m_current < 0)
        return QVariant();
    return m_rows[size_t(m_current)]->original.value(index);
}

bool Dataset::currentBlobModified(int index) const
{
    if (m_current < 0)
        return false;
    return m_rows[size_t(m_current)]->blobModified.value(index);
}

void Dataset::setCurrentValue(int index, const QVariant &value)
{
    // Edit and Insert both imply a current row, so the index below needs no check of its own.
    requireEditing();
    Row &row = *m_rows[size_t(m_current)];
    row.values[index] = value;
    // Marked on assignment, even if the new content equals the old.
    if (field(index).isBlob())
        row.blobModified[index] = true;
    emit fieldChanged(index);
    emit rowChanged(m_current);
}

// ---- editing ----------------------------------------------------------------------

void Dataset::checkBrowseMode()
{
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        post();
}

void Dataset::edit()
{
    requireActive();
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return;
    requireModifiable();
    // With no row to edit, a new one is started, so the state afterwards is Insert and not Edit.
    if (m_rows.empty()) {
        append();
        return;
    }
    fire(DatasetEvent::BeforeEdit);
    // A full copy of the row, its status and blob marks included, so cancel() can put back
    // everything.
    m_editSnapshot = std::make_shared<Row>(*m_rows[size_t(m_current)]);
    setState(DatasetState::Edit);
    fire(DatasetEvent::AfterEdit);
}

void Dataset::insertAt(int position)
{
    auto row = std::make_shared<Row>();
    const int n = fieldCount();
    row->values.resize(n);
    // The old values of a new row are null, since the database has no earlier version of it.
    row->original.resize(n);
    row->blobModified.fill(false, n);
    row->status = UpdateStatus::Inserted;
    row->order = m_nextOrder++;
    m_rows.insert(m_rows.begin() + position, row);
    m_current = position;
    m_editSnapshot.reset();
    emit rowInserted(position);
    emit currentChanged(position);
}

void Dataset::insert()
{
    startInsert(false);
}

void Dataset::append()
{
    startInsert(true);
}

void Dataset::startInsert(bool atEnd)
{
    requireActive();
    checkBrowseMode();
    requireModifiable();
    fire(DatasetEvent::BeforeInsert);
    fire(DatasetEvent::BeforeScroll);
    // insert() puts the row before the current one. In an empty set m_current is -1, which max
    // turns into position 0.
    insertAt(atEnd ? int(m_rows.size()) : std::max(m_current, 0));
    m_bof = m_eof = false;
    setState(DatasetState::Insert);
    fire(DatasetEvent::OnNewRecord);
    fire(DatasetEvent::AfterInsert);
    fire(DatasetEvent::AfterScroll);
}

void Dataset::post()
{
    requireEditing();
    fire(DatasetEvent::BeforePost);
    Row &row = *m_rows[size_t(m_current)];
    const bool inserting = m_state == DatasetState::Insert;
    if (m_cachedUpdates) {
        // A row inserted in the cache stays Inserted however often it is edited later, because the
        // database does not have it yet and an update would find nothing.
        if (inserting)
            row.status = UpdateStatus::Inserted;
        else if (row.status == UpdateStatus::Unmodified)
            row.status = UpdateStatus::Modified;
    } else {
        // If the write throws, the state and the snapshot are untouched, so the user can correct
        // the row or cancel.
        if (m_updateObject)
            applyRow(row, inserting ? UpdateStatus::Inserted : UpdateStatus::Modified);
        // What was just written becomes the old value for the next update of this row.
        row.original = row.values;
        row.blobModified.fill(false);
        row.status = UpdateStatus::Unmodified;
    }
    m_editSnapshot.reset();
    setState(DatasetState::Browse);
    emit rowChanged(m_current);
    fire(DatasetEvent::AfterPost);
}

void Dataset::cancel()
{
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        return;
    fire(DatasetEvent::BeforeCancel);
    if (m_state == DatasetState::Insert) {
        const int at = m_current;
        m_rows.erase(m_rows.begin() + at);
        // The row that followed takes the freed index. Cancelling a row appended at index 3 after
        // three others gives min(3, 2), so index 2; with no row left the result is -1.
        m_current = std::min(at, int(m_rows.size()) - 1);
        emit rowRemoved(at);
    } else if (m_editSnapshot) {
        *m_rows[size_t(m_current)] = *m_editSnapshot;
        emit rowChanged(m_current);
    }
    m_editSnapshot.reset();
    m_eof = m_rows.empty();
    setState(DatasetState::Browse);
    emit currentChanged(m_current);
    fire(DatasetEvent::AfterCancel);
}

void Dataset::remove()
{
    requireActive();
    // A row not yet posted exists only here, so deleting it is the same as cancelling it, and the
    // delete events do not fire.
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    if (m_rows.empty())
        throw DataError(QStringLiteral("Operação não permitida em um conjunto de dados vazio"));
    requireModifiable();
    fire(DatasetEvent::BeforeDelete);
    if (m_state == DatasetState::Edit && m_editSnapshot) // pending edits are dropped
        *m_rows[size_t(m_current)] = *m_editSnapshot;
    m_editSnapshot.reset();
    fire(DatasetEvent::BeforeScroll);
    const int at = m_current;
    std::shared_ptr<Row> row = m_rows[size_t(at)];
    if (m_cachedUpdates) {
        // A row that was inserted in the cache is simply forgotten. Others move to m_deleted,
        // which keeps them for applyUpdates or cancelUpdates.
        if (row->status != UpdateStatus::Inserted) {
            row->status = UpdateStatus::Deleted;
            m_deleted.push_back(row);
        }
    } else if (m_updateObject) {
        // Written before the row leaves m_rows, so a refused delete keeps it in the list.
        applyRow(*row, UpdateStatus::Deleted);
    }
    m_rows.erase(m_rows.begin() + at);
    m_current = std::min(at, int(m_rows.size()) - 1);
    m_eof = m_rows.empty();
    setState(DatasetState::Browse);
    emit rowRemoved(at);
    emit currentChanged(m_current);
    fire(DatasetEvent::AfterDelete);
    fire(DatasetEvent::AfterScroll);
}

// ---- cached updates -------------------------------------------------------------

void Dataset::setCachedUpdates(bool on)
{
    if (on == m_cachedUpdates)
        return;
    // Leaving cached mode while open discards the changes not yet committed to the cache; they are
    // not written.
    if (!on && isActive())
        cancelUpdates();
    m_cachedUpdates = on;
}

bool Dataset::updatesPending() const
{
    if (!m_deleted.empty())
        return true;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        // The row being entered already has the status Inserted but is not posted, so it does not
        // count yet.
        if (m_state == DatasetState::Insert && int(i) == m_current)
            continue;
        if (m_rows[i]->status != UpdateStatus::Unmodified)
            return true;
    }
    return false;
}

UpdateStatus Dataset::updateStatus() const
{
    if (m_current < 0)
        return UpdateStatus::Unmodified;
    return m_rows[size_t(m_current)]->status;
}

void Dataset::applyRow(const Row &row, UpdateStatus status)
{
    if (!m_updateObject)
        throw DataError(QStringLiteral("Não há objeto de atualização para gravar as alterações"));
    const UpdateSql::Kind kind = status == UpdateStatus::Inserted  ? UpdateSql::Kind::Insert
                                 : status == UpdateStatus::Deleted ? UpdateSql::Kind::Delete
                                                                   : UpdateSql::Kind::Modify;
    // A delete uses the values as read. If a cached edit changed a key from 5 to 6 and the row was
    // then deleted, the database still knows it as 5.
    const QVector<QVariant> &values = status == UpdateStatus::Deleted ? row.original : row.values;
    QVector<QVariant> old = row.original;
    // An insert gets null for each old value, as many as there are fields.
    if (status == UpdateStatus::Inserted)
        old = QVector<QVariant>(row.values.size());
    m_updateObject->apply(updateDatabase(), kind, *this, values, old);
}

void Dataset::applyUpdates()
{
    // Starts no transaction and leaves every status as it is. The caller commits the database and
    // then calls commitUpdates(); after a rollback the changes are still pending and can be
    // applied again.
    requireActive();
    checkBrowseMode();
    if (!m_cachedUpdates)
        throw DataError(QStringLiteral("Atualizações em cache não estão habilitadas"));
    // Deletions first, so that a key removed and added again does not clash.
    for (const auto &row : m_deleted)
        applyRow(*row, UpdateStatus::Deleted);
    for (const auto &row : m_rows) {
        if (row->status == UpdateStatus::Inserted || row->status == UpdateStatus::Modified) {
            // A row inserted in the cache is never "old" in the database.
            applyRow(*row, row->status);
        }
    }
}

void Dataset::commitUpdates()
{
    requireActive();
    checkBrowseMode();
    // Touches only memory: the present values become the original ones, and nothing is written to
    // the database.
    for (const auto &row : m_rows) {
        row->original = row->values;
        row->blobModified.fill(false);
        row->status = UpdateStatus::Unmodified;
    }
    m_deleted.clear();
}

void Dataset::cancelUpdates()
{
    if (!isActive())
        return;
    // Ends an edit in progress first; an unposted insert is removed here, before the rows are
    // gathered.
    cancel();
    std::vector<std::shared_ptr<Row>> rows;
    for (const auto &row : m_rows) {
        // Inserted rows are left out, as undoing them means dropping them.
        if (row->status == UpdateStatus::Inserted)
            continue;
        rows.push_back(row);
    }
    for (const auto &row : m_deleted)
        rows.push_back(row);
    // Deleted rows were added at the end; sorting by order returns them to their former places.
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a->order < b->order; });
    for (const auto &row : rows) {
        row->values = row->original;
        row->blobModified.fill(false);
        row->status = UpdateStatus::Unmodified;
    }
    m_rows = std::move(rows);
    m_deleted.clear();
    // Keeps the index, not the record: with rows restored or dropped before it, a different record
    // can become current.
    m_current = m_rows.empty() ? -1 : std::clamp(m_current, 0, int(m_rows.size()) - 1);
    m_eof = m_rows.empty();
    emit rowsReset();
    emit currentChanged(m_current);
}

} // namespace zorva::data
