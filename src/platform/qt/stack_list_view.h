// Keeps a QListWidget in step with the stack list's model: rows from the
// model's change journal (so a push onto a deep stack touches one row, not
// all of them), selection flags, the current row and the scroll position.
#pragma once

#include <cstdint>
#include <vector>

#include "core/model.h"

class QListWidget;

namespace quorvel {

class StackListView {
 public:
  StackListView(QListWidget* widget, StackList& model);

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
  void Rebuild();
  bool ReplayChanges(const std::vector<ListChange>& changes);
  void ApplySelection();

  QListWidget* widget_;
  StackList& model_;
  std::vector<ListChange> changes_;
  std::vector<int> touched_;
  std::uint64_t selectionGeneration_ = ~std::uint64_t{0};
  int current_ = -2;
  int top_ = -1;
  bool syncing_ = false;
};

}  // namespace quorvel
