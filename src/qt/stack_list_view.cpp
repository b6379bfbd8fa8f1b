#include "qt/stack_list_view.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QCursor>
#include <QHoverEvent>
#include <QItemSelection>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <map>

#include "core/accessible.h"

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
    const std::string text = role == Qt::DisplayRole ? model_.Text(row) : RowReading(model_, row);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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

namespace {

// As QListView tells a screen reader: the row is the list's child number.
void TellRow(QWidget* list, QAccessible::Event kind, int row) {
  QAccessibleEvent event(list, kind);
  event.setChild(row);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

// The list takes the focus from Tab and from a click on a row, never from
// a turn of the wheel or a drag of its scroll bar: the next Enter is then
// still ENTER's.
StackListWidget::StackListWidget(QWidget* parent) : QListView(parent) {
  setFocusPolicy(Qt::TabFocus);
}

void StackListWidget::mousePressEvent(QMouseEvent* event) {
  if (indexAt(event->position().toPoint()).isValid()) setFocus(Qt::MouseFocusReason);
  QListView::mousePressEvent(event);
}

int StackListWidget::RowHeight() const {
  const QAbstractItemDelegate* delegate = itemDelegate();
  if (delegate != heightDelegate_ || rowHeight_ <= 0) {
    // Every row is as high as the first (the delegate answers one height).
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex first =
        Rows() > 0 ? model()->index(0, modelColumn(), rootIndex()) : QModelIndex();
    rowHeight_ = delegate != nullptr ? std::max(1, delegate->sizeHint(option, first).height()) : 1;
    heightDelegate_ = delegate;
  }
  return rowHeight_;
}

int StackListWidget::Rows() const {
  return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

// The list scrolls by whole rows: the scroll value is the top row.
int StackListWidget::TopRow() const {
  return verticalScrollBar()->value();
}

int StackListWidget::Slots() const {
  const int h = RowHeight();
  return (viewport()->height() + h - 1) / h;
}

// Whole rows in view: what a page of scrolling moves.
int StackListWidget::Page() const {
  return std::max(1, viewport()->height() / RowHeight());
}

void StackListWidget::SetScrollRange() {
  QScrollBar* bar = verticalScrollBar();
  const int page = Page();
  bar->setSingleStep(1);
  bar->setPageStep(page);
  bar->setRange(0, std::max(0, Rows() - page));
}

QRect StackListWidget::SlotRect(int slot) const {
  const int h = RowHeight();
  return QRect(0, slot * h, viewport()->width(), h);
}

QRect StackListWidget::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn())
    return {};
  return SlotRect(index.row() - TopRow());
}

QModelIndex StackListWidget::indexAt(const QPoint& point) const {
  if (point.x() < 0 || point.x() >= viewport()->width() || point.y() < 0) return {};
  const int row = TopRow() + point.y() / RowHeight();
  if (row >= Rows()) return {};
  return model()->index(row, modelColumn(), rootIndex());
}

void StackListWidget::scrollTo(const QModelIndex& index, ScrollHint hint) {
  const QRect rect = visualRect(index);
  // In a batch the caller sets the top row itself once the rows are in.
  if (!rect.isValid() || batch_) return;
  const QRect area = viewport()->rect();
  if (hint == EnsureVisible && area.contains(rect)) {
    viewport()->update(rect);
    return;
  }
  const int page = Page();
  const int row = index.row();
  if (hint == EnsureVisible) hint = rect.top() < area.top() ? PositionAtTop : PositionAtBottom;
  int top = TopRow();
  switch (hint) {
    case PositionAtTop:
      top = row;
      break;
    case PositionAtBottom:
      top = row - page + 1;
      break;
    case PositionAtCenter:
      top = row - (page - 1) / 2;
      break;
    case EnsureVisible:
      break;
  }
  verticalScrollBar()->setValue(std::max(0, top));
}

void StackListWidget::doItemsLayout() {
  heightDelegate_ = nullptr;  // the delegate or the font may have changed
  QAbstractItemView::doItemsLayout();
}

void StackListWidget::reset() {
  for (Shown& s : shown_) s.row = -2;
  QListView::reset();
}

int StackListWidget::horizontalOffset() const {
  return horizontalScrollBar()->value();
}
int StackListWidget::verticalOffset() const {
  return TopRow() * RowHeight();
}
bool StackListWidget::isIndexHidden(const QModelIndex&) const {
  return false;
}

QSize StackListWidget::viewportSizeHint() const {
  return QSize(viewport()->width(), Rows() * RowHeight());
}

void StackListWidget::updateGeometries() {
  SetScrollRange();
  horizontalScrollBar()->setRange(0, 0);
  QAbstractItemView::updateGeometries();
}

void StackListWidget::scrollContentsBy(int dx, int dy) {
  // A batch moves the picture once, at its end.
  if (batch_) return;
  const int px = dy * RowHeight();
  scrollDirtyRegion(dx, px);
  viewport()->scroll(dx, px);
}

void StackListWidget::UpdateRows(int first, int last) {
  const int top = TopRow();
  first = std::max(first, top);
  last = std::min(last, top + Slots() - 1);
  if (first > last) return;
  viewport()->update(SlotRect(first - top).united(SlotRect(last - top)));
}

void StackListWidget::Touch(int first, int last) {
  for (Shown& s : shown_)
    if (s.row >= first && s.row <= last) s.changed = true;
}

void StackListWidget::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                  const QList<int>&) {
  if (!topLeft.isValid() || !bottomRight.isValid()) {
    viewport()->update();
  } else if (batch_) {
    Touch(topLeft.row(), bottomRight.row());
  } else {
    UpdateRows(topLeft.row(), bottomRight.row());
  }
  if (QAccessible::isActive() && topLeft.isValid() && bottomRight.isValid()) {
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
    event.setFirstRow(topLeft.row());
    event.setFirstColumn(topLeft.column());
    event.setLastRow(bottomRight.row());
    event.setLastColumn(bottomRight.column());
    QAccessible::updateAccessibility(&event);
  }
}

void StackListWidget::rowsInserted(const QModelIndex& parent, int start, int end) {
  if (parent == rootIndex()) {
    if (batch_) {
      for (Shown& s : shown_)
        if (s.row >= start) s.row += end - start + 1;
    } else {
      UpdateRows(start, Rows());
      scheduleDelayedItemsLayout();
    }
  }
  QAbstractItemView::rowsInserted(parent, start, end);
}

void StackListWidget::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  if (parent == rootIndex()) {
    if (batch_) {
      for (Shown& s : shown_) {
        if (s.row >= start && s.row <= end)
          s.row = -2;
        else if (s.row > end)
          s.row -= end - start + 1;
      }
    } else {
      UpdateRows(start, Rows());
      scheduleDelayedItemsLayout();
    }
  }
  QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void StackListWidget::selectionChanged(const QItemSelection& selected,
                                       const QItemSelection& deselected) {
  if (QAccessible::isActive()) {
    const QModelIndex on = selected.indexes().value(0);
    if (on.isValid()) TellRow(this, QAccessible::SelectionAdd, on.row());
    const QModelIndex off = deselected.indexes().value(0);
    if (off.isValid()) TellRow(this, QAccessible::SelectionRemove, off.row());
  }
  if (!batch_) {
    QAbstractItemView::selectionChanged(selected, deselected);
    return;
  }
  for (const QItemSelection* part : {&selected, &deselected})
    for (const QItemSelectionRange& range : *part) Touch(range.top(), range.bottom());
}

void StackListWidget::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  // A row the keys moved to comes from the calculator, which says it in
  // its own announcement; only the mouse's and the focus's own moves are told here.
  if (QAccessible::isActive() && current.isValid() && hasFocus() && !batch_)
    TellRow(this, QAccessible::Focus, current.row());
  if (!batch_) {
    QAbstractItemView::currentChanged(current, previous);
    return;
  }
  if (previous.isValid()) Touch(previous.row(), previous.row());
  if (current.isValid()) Touch(current.row(), current.row());
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool StackListWidget::viewportEvent(QEvent* event) {
  // The row under the pointer, as QAbstractItemView keeps it, for the
  // style's hover state.
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
      hover_ = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
      break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
      hover_ = QPersistentModelIndex();
      break;
    default:
      break;
  }
  return QListView::viewportEvent(event);
}

// Qt finds the row under the pointer after every scroll by asking the X
// server where the pointer is, a round trip; only needed when it is over
// the list.
void StackListWidget::verticalScrollbarValueChanged(int value) {
  if (batch_) {
    hoverMoved_ = true;
    return;
  }
  if (!viewport()->underMouse()) return;
  QAbstractItemView::verticalScrollbarValueChanged(value);
  hover_ = indexAt(viewport()->mapFromGlobal(QCursor::pos()));
}

QModelIndex StackListWidget::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
  const int rows = Rows();
  if (rows == 0) return {};
  const QModelIndex current = currentIndex();
  // The focus comes into the list at level 1, the bottom row.
  if (!current.isValid()) return model()->index(rows - 1, modelColumn(), rootIndex());
  const int page = Page();
  int row = current.row();
  switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
      row -= 1;
      break;
    case MoveDown:
    case MoveNext:
      row += 1;
      break;
    case MovePageUp:
      row -= page - 1;
      break;
    case MovePageDown:
      row += page - 1;
      break;
    case MoveHome:
      row = 0;
      break;
    case MoveEnd:
      row = rows - 1;
      break;
    case MoveLeft:
    case MoveRight:
      return current;
  }
  if (row < 0 || row >= rows) {
    if (cursorAction != MovePageUp && cursorAction != MovePageDown) return current;
    row = std::clamp(row, 0, rows - 1);
  }
  return model()->index(row, modelColumn(), rootIndex());
}

void StackListWidget::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  QItemSelectionModel* selection = selectionModel();
  if (selection == nullptr) return;
  const int rows = Rows();
  QItemSelection chosen;
  auto rowAt = [&](int y) { return y < 0 ? -1 : TopRow() + y / RowHeight(); };
  auto select = [&](int first, int last) {
    if (first > last) std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, rows - 1);
    if (first <= last)
      chosen.select(model()->index(first, modelColumn(), rootIndex()),
                    model()->index(last, modelColumn(), rootIndex()));
  };
  const int width = viewport()->width();
  if (state() == DragSelectingState) {
    // The rows the dragged rectangle meets.
    const QRect r = rect.normalized();
    if (r.right() >= 0 && r.left() < width) select(rowAt(std::max(0, r.top())), rowAt(r.bottom()));
  } else {
    // A click, or Shift+click from the first row to the row clicked: both
    // ends must be rows.
    const QModelIndex first = indexAt(rect.topLeft());
    const QModelIndex last =
        rect.width() == 1 && rect.height() == 1 ? first : indexAt(rect.bottomRight());
    if (first.isValid() && last.isValid()) select(first.row(), last.row());
  }
  selection->select(chosen, command);
}

QRegion StackListWidget::visualRegionForSelection(const QItemSelection& selection) const {
  QRegion region;
  const QRect area = viewport()->rect();
  for (const QItemSelectionRange& range : selection) {
    if (!range.isValid() || range.parent() != rootIndex()) continue;
    if (range.left() > modelColumn() || range.right() < modelColumn()) continue;
    const QRect rect = SlotRect(range.top() - TopRow()).united(SlotRect(range.bottom() - TopRow()));
    if (area.intersects(rect)) region += rect & area;
  }
  return region;
}

void StackListWidget::paintEvent(QPaintEvent* event) {
  QAbstractItemDelegate* delegate = itemDelegate();
  if (delegate == nullptr || model() == nullptr) return;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  QPainter painter(viewport());
  const int top = TopRow();
  const int h = RowHeight();
  const QRect area = event->rect();
  const int first = top + std::max(0, area.top()) / h;
  const int last = std::min(Rows() - 1, top + std::max(0, area.bottom()) / h);
  const QModelIndex current = currentIndex();
  const QItemSelectionModel* selection = selectionModel();
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  const QStyle::State state = option.state;
  const bool enabled = (state & QStyle::State_Enabled) != 0;
  for (int row = first; row <= last; ++row) {
    const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
    option.rect = SlotRect(row - top);
    option.state = state;
    if (selection != nullptr && selection->isSelected(index))
      option.state |= QStyle::State_Selected;
    if (enabled) {
      if ((model()->flags(index) & Qt::ItemIsEnabled) == 0) {
        option.state &= ~QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Disabled);
      } else {
        option.palette.setCurrentColorGroup(QPalette::Normal);
      }
    }
    if (focus && current == index) option.state |= QStyle::State_HasFocus;
    option.state.setFlag(QStyle::State_MouseOver, index == hover_);
    itemDelegateForIndex(index)->paint(&painter, option, index);
  }
}

void StackListWidget::BeginChanges() {
  batch_ = true;
  batchWidth_ = viewport()->width();
  const int top = TopRow();
  const int rows = Rows();
  shown_.assign(static_cast<std::size_t>(Slots()), Shown{-1, false});
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    const int row = top + static_cast<int>(i);
    if (row < rows) shown_[i].row = row;
  }
}

// The rows are in: sets the top row, then moves what is still on screen by
// whole rows and repaints the row places whose picture changed.
void StackListWidget::EndChanges(int top) {
  const int rows = Rows();
  top = std::clamp(top, 0, std::max(0, rows - Page()));
  const int places = static_cast<int>(shown_.size());
  // The shift that keeps the most rows where they can be blitted from.
  std::map<int, int> shifts;
  for (int i = 0; i < places; ++i) {
    const Shown& was = shown_[static_cast<std::size_t>(i)];
    if (was.row >= 0 && !was.changed) ++shifts[was.row - top - i];
  }
  int shift = 0, most = 0;
  for (const auto& [by, count] : shifts)
    if (count > most || (count == most && by == 0)) shift = by, most = count;
  const bool resized = viewport()->width() != batchWidth_ || Slots() != places;
  if (resized || std::abs(shift) >= places) {
    viewport()->update();
  } else {
    if (shift != 0) {
      const int px = shift * RowHeight();
      scrollDirtyRegion(0, px);
      viewport()->scroll(0, px);
    }
    for (int j = 0; j < places; ++j) {
      const int from = j - shift;
      if (from < 0 || from >= places) continue;  // scrolled in: Qt paints it
      const int row = top + j < rows ? top + j : -1;
      const Shown& was = shown_[static_cast<std::size_t>(from)];
      const bool same = row < 0 ? was.row == -1 : was.row == row && !was.changed;
      if (!same) viewport()->update(SlotRect(j));
    }
  }
  shown_.clear();
  // Still in the batch: the scroll bar's move must not scroll the picture
  // again.
  SetScrollRange();
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(top);
  batch_ = false;
  if (hoverMoved_) {
    hoverMoved_ = false;
    verticalScrollbarValueChanged(bar->value());
  }
}

StackListView::StackListView(StackListWidget* widget, StackList& model)
    : widget_(widget), model_(model), rows_(new StackRows(model, widget)) {
  widget_->setModel(rows_);
  // Scrolling by the wheel or the scroll bar is the user's own and runs no
  // command, so it goes straight into the model's first visible row rather
  // than through an event: the calculator and the view then agree on what
  // is in sight, and the next redraw does not scroll the list back.
  QObject::connect(widget_->verticalScrollBar(), &QScrollBar::valueChanged, widget_,
                   [this](int value) {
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
  const bool moved = structure || model_.top != top_;
  const bool selection =
      structure || model_.selectionGeneration != selectionGeneration_ || model_.current != current_;
  if (!moved && !selection) {
    syncing_ = false;
    return;
  }
  widget_->BeginChanges();
  if (wasReset || !ReplayChanges(changes_)) {
    rows_->Reset();
    // The rebuilt rows are laid out now, not after the next paint.
    widget_->doItemsLayout();
  }
  changes_.clear();
  if (selection) {
    ApplySelection();
    selectionGeneration_ = model_.selectionGeneration;
    current_ = model_.current;
  }
  // The list scrolls by whole rows, so the top row is the scroll value.
  widget_->EndChanges(std::max(0, model_.top));
  top_ = model_.top;
  syncing_ = false;
}

void StackListView::SelectionTaken() {
  selectionGeneration_ = model_.selectionGeneration;
  current_ = model_.current;
}

std::vector<int> StackListView::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : widget_->selectionModel()->selectedIndexes())
    rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

int StackListView::CurrentRow() const {
  const QModelIndex current = widget_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

}  // namespace quorvel
