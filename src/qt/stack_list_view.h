// Shows the stack list's model in a list view: a Qt item model over the
// library's rows that writes out only the rows the view asks for (the ones
// on screen), kept in step from the model's change journal, so that a stroke
// on a deep stack costs its few changes, not a walk of every row.  Also the
// selection flags, the current row and the scroll position.
#pragma once

#include <QListView>
#include <QPersistentModelIndex>
#include <cstdint>
#include <vector>

#include "core/model.h"

namespace quorvel {

class StackRows;

// A QListView whose rows all have one height and are placed by arithmetic:
// QListView's own layout keeps a position for every row and walks all of
// them after each insert, removal or change, then repaints the whole list
// a moment later.  This one finds a row's place from its number, and a
// batch of changes (BeginChanges ... EndChanges) ends with one update: the
// rows still on screen are moved by a blit when the list scrolls, and only
// the rows whose picture changed are painted.  It stays a QListView, so
// screen readers meet a list with its rows, and draws each row through the
// same delegate and options as QListView does.
class StackListWidget : public QListView {
 public:
  explicit StackListWidget(QWidget* parent);

  void BeginChanges();
  // Ends the batch with `top` as the top row (kept within the scroll range).
  void EndChanges(int top);

  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;
  void doItemsLayout() override;
  void reset() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
  void paintEvent(QPaintEvent* event) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;
  bool isIndexHidden(const QModelIndex& index) const override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  QSize viewportSizeHint() const override;
  bool viewportEvent(QEvent* event) override;
  void verticalScrollbarValueChanged(int value) override;

 private:
  int RowHeight() const;
  int Rows() const;
  int TopRow() const;
  int Slots() const;  // row places in the viewport, the last maybe cut
  int Page() const;
  void SetScrollRange();
  QRect SlotRect(int slot) const;
  void UpdateRows(int first, int last);
  void Touch(int first, int last);  // during a batch: these rows changed

  // What each row place showed when the batch began: its row number, moved
  // along with inserts and removals (-1 none, -2 removed), and whether the
  // row's picture changed since.
  struct Shown {
    int row;
    bool changed;
  };
  std::vector<Shown> shown_;
  bool batch_ = false;
  bool hoverMoved_ = false;
  int batchWidth_ = 0;
  QPersistentModelIndex hover_;
  mutable const QAbstractItemDelegate* heightDelegate_ = nullptr;
  mutable int rowHeight_ = 0;
};

class StackListView {
 public:
  StackListView(StackListWidget* widget, StackList& model);
  ~StackListView();
  StackListView(const StackListView&) = delete;
  StackListView& operator=(const StackListView&) = delete;

  void Sync();
  // True while Sync changes the widget, so its signals are not taken for
  // the user's doing.
  bool Syncing() const { return syncing_; }
  // Called after the user's own selection went into the model: the widget
  // already shows it and must not be reset under the mouse.
  void SelectionTaken();

  // The rows the user selected in the widget, in order, and its current row.
  std::vector<int> SelectedRows() const;
  int CurrentRow() const;

 private:
  bool ReplayChanges(const std::vector<ListChange>& changes);
  void ApplySelection();

  StackListWidget* widget_;
  StackList& model_;
  StackRows* rows_;  // owned by the widget
  std::vector<ListChange> changes_;
  std::uint64_t selectionGeneration_ = ~std::uint64_t{0};
  int current_ = -2;
  int top_ = -1;
  bool syncing_ = false;
};

}  // namespace quorvel
