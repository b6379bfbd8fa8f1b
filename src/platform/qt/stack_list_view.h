// Shows the stack list's model in a QListView: a Qt item model over the
// library's rows that writes out only the rows the view asks for (the ones
// on screen), kept in step from the model's change journal, so that a stroke
// on a deep stack costs its few changes, not a walk of every row.  Also the
// selection flags, the current row and the scroll position.
#pragma once

#include <cstdint>
#include <vector>

#include "core/model.h"

class QListView;

namespace quorvel {

class StackRows;

class StackListView {
 public:
  StackListView(QListView* widget, StackList& model);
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

  QListView* widget_;
  StackList& model_;
  StackRows* rows_;  // owned by the widget
  std::vector<ListChange> changes_;
  std::uint64_t selectionGeneration_ = ~std::uint64_t{0};
  int current_ = -2;
  int top_ = -1;
  bool syncing_ = false;
};

}  // namespace quorvel
