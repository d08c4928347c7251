#pragma once

#include "data/Field.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QList>
#include <QVector>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace zorva::data {

class Database;
class UpdateSql;

enum class DatasetState { Inactive, Browse, Edit, Insert };

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

enum class DatasetEvent {
    BeforeOpen, AfterOpen, BeforeClose, AfterClose,
    BeforeInsert, AfterInsert, BeforeEdit, AfterEdit,
    BeforePost, AfterPost, BeforeCancel, AfterCancel,
    BeforeDelete, AfterDelete, BeforeScroll, AfterScroll,
    OnNewRecord,
    Count_
};

// Options of locate().
struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

// A row set with a current record, typed fields, edit states, events and
// cached updates. Query reads it from the database, MemDataset defines it
// in code.
//
// Editing: edit()/insert()/append() change the current record in place;
// post() keeps it, cancel() restores it. Moving to another record posts a
// pending edit first. A Before... handler refuses the operation by throwing
// (SilentAbort to stay quiet); the dataset then stays as it was.
//
// Cached updates: posted changes stay in the row set with an update status
// until applyUpdates() sends them through the update object (insert, modify
// and delete statements with :X = new value and :OLD_X = value as read);
// every statement must affect exactly one row. Applied rows stay pending
// until commitUpdates(); cancelUpdates() restores every row as read. A row
// inserted in the cache stays "inserted" when edited again.
class Dataset : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(Dataset &)>;

    explicit Dataset(QObject *parent = nullptr);
    ~Dataset() override;

    // Open / close.
    void open();
    void close();
    bool isActive() const { return m_state != DatasetState::Inactive; }
    DatasetState state() const { return m_state; }

    // Fields (lookup without regard to case).
    int fieldCount() const { return int(m_fields.size()); }
    Field &field(int index) const { return *m_fields.at(size_t(index)); }
    Field *findField(const QString &name) const;
    Field &fieldByName(const QString &name) const; // DataError "Field 'X' not found"
    QStringList fieldNames() const;

    // Records and navigation (recNo counts from 1; 0 when empty).
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    int recNo() const { return m_current + 1; }
    void setRecNo(int recNo);
    int currentRow() const { return m_current; } // -1 when empty
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void last();
    void next();
    void prior();
    // Moves to the first record whose fields (names separated by ';') hold
    // the values; false and no move when there is none.
    bool locate(const QString &fieldNames, const QVariant &values, LocateOptions options = {});

    // Editing.
    void edit();
    void insert(); // a new record before the current one
    void append(); // a new record at the end
    void post();
    void cancel();
    void remove(); // deletes the current record
    void checkBrowseMode(); // posts a pending edit

    // Read access to any row (for grids).
    QVariant valueAt(int row, int fieldIndex) const;
    UpdateStatus updateStatusAt(int row) const;

    // Cached updates.
    bool cachedUpdates() const { return m_cachedUpdates; }
    void setCachedUpdates(bool on);
    UpdateSql *updateObject() const { return m_updateObject; }
    void setUpdateObject(UpdateSql *updateSql) { m_updateObject = updateSql; }
    bool updatesPending() const;
    UpdateStatus updateStatus() const; // of the current record
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();

    // Whether records may be changed at all.
    virtual bool canModify() const;
    // The database the update object writes to (none for a row set in memory).
    virtual Database *updateDatabase() const { return nullptr; }

    // While controls are disabled (calls nest) grids and controls hear
    // nothing; enabling them again refreshes them once.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_controlsDisabled > 0; }

    // Events: one handler each.
    void setHandler(DatasetEvent event, Handler handler);
    Handler handler(DatasetEvent event) const { return m_handlers[size_t(event)]; }

signals:
    void stateChanged();                 // DatasetState changed
    void currentChanged(int row);        // another record is current
    void fieldChanged(int fieldIndex);   // a field of the current record changed
    void rowsReset();                    // opened, closed, or rows restored
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);

protected:
    struct Row {
        QVector<QVariant> values;
        QVector<QVariant> original;  // as read, or as of the last commitUpdates()
        QVector<bool> blobModified;
        UpdateStatus status = UpdateStatus::Unmodified;
        qint64 order = 0;            // read order, to restore deleted rows
    };

    // Subclasses fill the fields and rows.
    virtual void doOpen() = 0;
    virtual void doClose() {}
    // Sends one cached change to the database when there is no cache (an
    // update object without cached updates): default is the update object.
    virtual void applyRow(const Row &row, UpdateStatus status);

    // Sets the columns; Field objects of an unchanged layout are kept (with
    // their display formats), so that handlers may hold them across reopens.
    void defineFields(const QList<FieldDef> &defs);
    void appendFetchedRow(QVector<QVariant> values);

private:
    friend class Field;
    void fire(DatasetEvent event);
    void setState(DatasetState state);
    void moveTo(int row);
    void requireActive() const;
    void requireEditing() const;
    void requireModifiable() const;
    QVariant currentValue(int index) const;
    QVariant currentOldValue(int index) const;
    void setCurrentValue(int index, const QVariant &value);
    bool currentBlobModified(int index) const;
    void insertAt(int position);
    void startInsert(bool atEnd);
    void storePosted(UpdateStatus before);

    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<std::shared_ptr<Row>> m_rows;
    std::vector<std::shared_ptr<Row>> m_deleted;
    std::shared_ptr<Row> m_editSnapshot; // the record before edit()
    int m_current = -1;
    int m_controlsDisabled = 0;
    bool m_eof = true;
    bool m_bof = true;
    qint64 m_nextOrder = 0;
    DatasetState m_state = DatasetState::Inactive;
    bool m_cachedUpdates = false;
    UpdateSql *m_updateObject = nullptr;
    std::array<Handler, size_t(DatasetEvent::Count_)> m_handlers;
};

} // namespace zorva::data
