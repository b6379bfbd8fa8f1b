#include "platform/qt/stack_list_view.h"

#include <QItemSelection>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace quorvel {

namespace {

QString RowText(const StackList& model, int row) {
  const std::string& text = model.Text(row);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

StackListView::StackListView(QListWidget* widget, StackList& model) : widget_(widget), model_(model) {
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

void StackListView::Rebuild() {
  widget_->clear();
  QStringList rows;
  rows.reserve(model_.Count());
  for (int r = 0; r < model_.Count(); ++r) rows << RowText(model_, r);
  widget_->addItems(rows);
}

// Replays inserts and removals in their order, so that each recorded row
// number meets the rows as they stood at that moment; the texts are then
// read once from the model for the rows that were touched.  The touched
// rows are kept as numbers and moved along with each insert and removal,
// so a stroke on a deep stack costs its few changes, not a walk of every row.
bool StackListView::ReplayChanges(const std::vector<ListChange>& changes) {
  std::vector<int>& touched = touched_;  // kept to reuse its storage
  touched.clear();
  for (const ListChange& change : changes) {
    const int count = widget_->count();
    switch (change.kind) {
      case ListChange::Insert:
        if (change.row < 0 || change.row > count) return false;
        for (int& r : touched)
          if (r >= change.row) ++r;
        widget_->insertItem(change.row, new QListWidgetItem);
        touched.push_back(change.row);
        break;
      case ListChange::Remove:
        if (change.row < 0 || change.row >= count) return false;
        std::erase(touched, change.row);
        for (int& r : touched)
          if (r > change.row) --r;
        delete widget_->takeItem(change.row);
        break;
      case ListChange::SetText:
        if (change.row < 0 || change.row >= count) return false;
        touched.push_back(change.row);
        break;
    }
  }
  if (widget_->count() != model_.Count()) return false;
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  for (int r : touched) widget_->item(r)->setText(RowText(model_, r));
  return true;
}

void StackListView::ApplySelection() {
  QItemSelectionModel* selection = widget_->selectionModel();
  QItemSelection wanted;
  QAbstractItemModel* rows = widget_->model();
  // The walk ends after the last selected row: on a deep stack with
  // nothing selected it is over at once.
  const int selected = model_.SelectedCount();
  int start = -1, found = 0;
  for (int r = 0; r <= model_.Count() && (found < selected || start >= 0); ++r) {
    const bool on = r < model_.Count() && model_.Selected(r);
    found += on ? 1 : 0;
    if (on && start < 0) start = r;
    if (!on && start >= 0) {
      wanted.select(rows->index(start, 0), rows->index(r - 1, 0));
      start = -1;
    }
  }
  selection->select(wanted, QItemSelectionModel::ClearAndSelect);
  const QModelIndex current = model_.current >= 0 ? rows->index(model_.current, 0) : QModelIndex();
  selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
}

void StackListView::Sync() {
  syncing_ = true;
  const QSignalBlocker block(widget_);
  bool wasReset = false;
  model_.TakeChanges(wasReset, changes_);
  bool structure = wasReset || !changes_.empty();
  if (wasReset || !ReplayChanges(changes_)) {
    Rebuild();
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
    const int range = std::max(0, widget_->count() - StackList::kVisibleRows);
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

int StackListView::CurrentRow() const { return widget_->currentRow(); }

}  // namespace quorvel
