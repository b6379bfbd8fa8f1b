#include "platform/qt/stack_list_view.h"

#include <QAbstractListModel>
#include <QItemSelection>
#include <QListView>
#include <QScrollBar>
#include <algorithm>

namespace quorvel {

// The library's rows as a Qt list model.  Its row count is its own, moved
// one insert or removal at a time as the journal is replayed, because Qt
// must see every step; the texts are read from the library when asked for.
class StackRows : public QAbstractListModel {
 public:
  StackRows(StackList& model, QObject* parent) : QAbstractListModel(parent), model_(model) {}

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : shown_; }

  // The view lays out every row after an insert or a removal, asking for
  // each one's index twice; without the base class's checks through the
  // virtual row and column counts that walk costs half as much.
  QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override {
    if (row < 0 || row >= shown_ || column != 0 || parent.isValid()) return {};
    return createIndex(row, 0);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= shown_ || row >= model_.Count()) return {};
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    const std::string& text = model_.Text(row);
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (role == Qt::DisplayRole) return shown;
    // Level 1 is the last row.
    if (text.empty()) return QStringLiteral("empty");
    return QStringLiteral("level %1: %2").arg(shown_ - row).arg(shown);
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
  }

  int Shown() const { return shown_; }
  void Insert(int row) {
    beginInsertRows({}, row, row);
    ++shown_;
    endInsertRows();
  }
  void Remove(int row) {
    beginRemoveRows({}, row, row);
    --shown_;
    endRemoveRows();
  }
  void Changed(int first, int last) { emit dataChanged(index(first), index(last)); }
  void Reset() {
    beginResetModel();
    shown_ = model_.Count();
    endResetModel();
  }

 private:
  StackList& model_;
  int shown_ = 0;
};

StackListView::StackListView(QListView* widget, StackList& model)
    : widget_(widget), model_(model), rows_(new StackRows(model, widget)) {
  widget_->setModel(rows_);
  // Scrolling by the wheel or the scroll bar is the user's own and runs no
  // command, so it goes straight into the model's first visible row rather
  // than through an event: the calculator and the view then agree on what
  // is in sight, and the next redraw does not scroll the list back.
  QObject::connect(widget_->verticalScrollBar(), &QScrollBar::valueChanged, widget_, [this](int value) {
    if (syncing_) return;
    model_.top = value;
    top_ = value;
  });
}

StackListView::~StackListView() = default;

// Replays inserts and removals in their order, so that each recorded row
// number meets the rows as they stood at that moment.  Rewritten rows are
// told to the view as one span, kept in step with the inserts and removals
// after it: the view repaints what of it is on screen and reads those rows
// alone.
bool StackListView::ReplayChanges(const std::vector<ListChange>& changes) {
  int first = -1, last = -1;
  auto touch = [&](int row) {
    first = first < 0 ? row : std::min(first, row);
    last = std::max(last, row);
  };
  for (const ListChange& change : changes) {
    const int count = rows_->Shown();
    switch (change.kind) {
      case ListChange::Insert:
        if (change.row < 0 || change.row > count) return false;
        if (first >= change.row) ++first;
        if (last >= change.row) ++last;
        rows_->Insert(change.row);
        break;
      case ListChange::Remove:
        if (change.row < 0 || change.row >= count) return false;
        if (first > change.row) --first;
        if (last >= change.row) --last;
        if (last < first) first = last = -1;
        rows_->Remove(change.row);
        break;
      case ListChange::SetText:
        if (change.row < 0 || change.row >= count) return false;
        touch(change.row);
        break;
    }
  }
  if (rows_->Shown() != model_.Count()) return false;
  if (first >= 0) rows_->Changed(first, std::min(last, rows_->Shown() - 1));
  return true;
}

void StackListView::ApplySelection() {
  QItemSelectionModel* selection = widget_->selectionModel();
  QItemSelection wanted;
  // The walk ends after the last selected row: on a deep stack with
  // nothing selected it is over at once.
  const int selected = model_.SelectedCount();
  int start = -1, found = 0;
  for (int r = 0; r <= model_.Count() && (found < selected || start >= 0); ++r) {
    const bool on = r < model_.Count() && model_.Selected(r);
    found += on ? 1 : 0;
    if (on && start < 0) start = r;
    if (!on && start >= 0) {
      wanted.select(rows_->index(start), rows_->index(r - 1));
      start = -1;
    }
  }
  selection->select(wanted, QItemSelectionModel::ClearAndSelect);
  const QModelIndex current = model_.current >= 0 ? rows_->index(model_.current) : QModelIndex();
  selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

void StackListView::Sync() {
  syncing_ = true;
  bool wasReset = false;
  model_.TakeChanges(wasReset, changes_);
  bool structure = wasReset || !changes_.empty();
  if (wasReset || !ReplayChanges(changes_)) {
    rows_->Reset();
    structure = true;
  }
  changes_.clear();
  if (structure || model_.selectionGeneration != selectionGeneration_ || model_.current != current_) {
    ApplySelection();
    selectionGeneration_ = model_.selectionGeneration;
    current_ = model_.current;
  }
  if (structure || model_.top != top_) {
    // The list scrolls by whole rows, so the scroll value is the top row;
    // its range must first take in rows that were just added.  Qt would
    // find the range by laying out every row again; the rows are all of
    // one height and the box shows a fixed number of them, so the range
    // is known without that.  Qt's own layout later sets the same range.
    QScrollBar* bar = widget_->verticalScrollBar();
    const int range = std::max(0, rows_->Shown() - StackList::kVisibleRows);
    if (structure) bar->setRange(0, range);
    const int top = std::max(0, model_.top);
    bar->setValue(top);
    // With the pointer resting over the list, the view answers the scroll
    // by looking up the row under it, which lays the new rows out there and
    // then and puts the old scroll position back.  That layout is done
    // now, so a second try holds.
    if (bar->value() != top) {
      if (structure) bar->setRange(0, range);
      bar->setValue(top);
    }
    top_ = model_.top;
  }
  syncing_ = false;
}

void StackListView::SelectionTaken() {
  selectionGeneration_ = model_.selectionGeneration;
  current_ = model_.current;
}

std::vector<int> StackListView::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : widget_->selectionModel()->selectedIndexes()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

int StackListView::CurrentRow() const {
  const QModelIndex current = widget_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

}  // namespace quorvel
