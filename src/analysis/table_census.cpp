// One walk over a subtree with a stack of open elements: each element's sums
// are those of its children plus its own part, handed up when it closes. A
// cell's tokens are looked up by where its text lies in the cells' spaced
// text, indexed once, so no cell text is written out.
#include "analysis/table_census.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <string_view>
#include <utility>

#include "html/element_texts.h"
#include "html/tree_walk.h"

namespace zorvek::analysis {

namespace {

using html::Document;
using html::NodeId;
using html::Tag;

// What a cell entry and a row record cost besides the text: the sizes of the
// records that hold them.
constexpr std::uint64_t kCellEntryCost = sizeof(std::string);
constexpr std::uint64_t kRowRecordCost = sizeof(std::vector<std::string>);
constexpr std::uint32_t kNoTable = 0xFFFFFFFFu;

// Adds without passing the largest 32-bit value. The sums are kept in 32
// bits so that the stack of a page nested a million tables deep stays small,
// and stopping at the largest value changes no judgement: a cell's score
// (at most 2 × 16) never exceeds its cost (at least a string record's size),
// so a table whose score or cost stopped there costs far more than any table
// that can be taken.
void add_to(std::uint32_t& sum, std::uint64_t value) {
  sum = static_cast<std::uint32_t>(std::min<std::uint64_t>(
      std::uint64_t{sum} + value, std::numeric_limits<std::uint32_t>::max()));
}

// Sums over the cells and the rows of one subtree.
struct Sums {
  std::uint32_t nodes = 0;
  std::uint32_t cells = 0;
  std::uint32_t cell_score = 0;
  std::uint32_t cell_cost = 0;
  std::uint32_t rows = 0;  // with cells
  std::uint32_t row_score = 0;
  std::uint32_t row_cost = 0;
  GramTokenSet cell_tokens = 0;
  GramTokenSet row_tokens = 0;

  void add(const Sums& other) {
    add_to(nodes, other.nodes);
    add_to(cells, other.cells);
    add_to(cell_score, other.cell_score);
    cell_tokens |= other.cell_tokens;
    add_to(cell_cost, other.cell_cost);
    add_to(rows, other.rows);
    add_to(row_score, other.row_score);
    row_tokens |= other.row_tokens;
    add_to(row_cost, other.row_cost);
  }
};

// How many bytes more than it holds a piece of the cells' text takes once
// written out with its control characters escaped: JSON writes U+0001 as the
// six bytes \u0001, and U+0085 (two bytes) as six too. A table of such
// cells would otherwise write six times what its cost says. The growth is
// kept as running sums at every kStep-th byte, so that a cell's figure costs
// at most two short scans; text without any control character (every real
// page) keeps no sums and costs one pass.
class EscapeGrowth {
 public:
  explicit EscapeGrowth(std::string_view text) : text_(text) {
    if (!has_growth()) return;
    sums_.reserve(text.size() / kStep + 1);
    std::uint64_t sum = 0;
    for (std::size_t pos = 0; pos <= text.size(); ++pos) {
      if (pos % kStep == 0) sums_.push_back(sum);
      if (pos < text.size()) sum += growth_at(pos);
    }
  }

  // The growth of text.substr(begin, end - begin).
  std::uint64_t in(std::size_t begin, std::size_t end) const {
    return sums_.empty() ? 0 : before(end) - before(begin);
  }

 private:
  static constexpr std::size_t kStep = 64;

  bool has_growth() const {
    for (std::size_t pos = 0; pos < text_.size(); ++pos)
      if (growth_at(pos) != 0) return true;
    return false;
  }

  // What the character starting at `pos` adds when escaped (0 elsewhere).
  std::uint64_t growth_at(std::size_t pos) const {
    const auto byte = static_cast<unsigned char>(text_[pos]);
    if (byte < 0x20 || byte == 0x7F) return 5;
    if (byte != 0xC2 || pos + 1 >= text_.size()) return 0;
    const auto next = static_cast<unsigned char>(text_[pos + 1]);
    return next >= 0x80 && next <= 0x9F ? 4 : 0;
  }

  // The growth of text.substr(0, pos).
  std::uint64_t before(std::size_t pos) const {
    const std::size_t block = pos / kStep;
    std::uint64_t sum = sums_[block];
    for (std::size_t at = block * kStep; at < pos; ++at)
      sum += growth_at(at);
    return sum;
  }

  std::string_view text_;
  std::vector<std::uint64_t> sums_;  // sums_[i]: the growth of text.substr(0, i * kStep)
};

// A table, row or cell (or the walk's top) whose sums are being gathered.
struct OpenElement {
  NodeId node;
  Sums sums;
  std::uint32_t table = kNoTable;  // its index in the census, for a table
};

// What a first pass finds below `top`: its cells (and `top` itself when it
// is one), whose text is all the census reads (on a big page that is mostly
// prose around one table, it then indexes the table's text rather than the
// whole page's), and how many tables there are.
struct Prescan {
  std::vector<NodeId> cells;
  std::size_t tables = 0;
};

bool is_cell(const Document& doc, NodeId node) {
  const Tag tag = doc.tag(node);
  return tag == Tag::td || tag == Tag::th;
}

Prescan prescan(const Document& doc, NodeId top, html::StopFlag& stop) {
  Prescan found{.cells = {}, .tables = 1};  // `top` itself may count as one
  const auto add = [&](NodeId node) {
    found.tables += doc.tag(node) == Tag::table;
    if (is_cell(doc, node)) found.cells.push_back(node);
  };
  if (top == doc.root()) {
    // Every node lies below the root: a plain pass over the store will do.
    for (NodeId node = 0; node < doc.node_count() && !stop.poll(); ++node)
      add(node);
  } else {
    if (is_cell(doc, top)) found.cells.push_back(top);
    for (NodeId node = doc.next_in(top, top); node != html::kNoNode && !stop.poll();
         node = doc.next_in(node, top)) {
      add(node);
    }
  }
  return found;
}

class Census {
 public:
  Census(const Document& doc, NodeId top, Prescan found, html::StopFlag stop)
      : doc_(doc),
        top_(top),
        texts_(doc, std::move(found.cells), stop),
        finder_(texts_.all_spaced_text(), stop),
        escape_growth_(texts_.all_spaced_text()) {
    tables_.reserve(found.tables);
  }

  // Only what lies in a table is summed, and only tables, rows and cells
  // keep sums of their own: any other node inside a table counts as one node
  // of the table, row or cell it lies in, and outside every table nothing is
  // counted.
  void enter(NodeId node) {
    if (doc_.kind(node) != html::NodeKind::element) {
      if (!open_.empty()) add_to(open_.back().sums.nodes, 1);
      return;
    }
    const Tag tag = doc_.tag(node);
    const bool is_table = tag == Tag::table || node == top_;
    if (is_table)
      tables_.push_back(
          {.element = node, .in_entry_list = !entry_lists_.empty(), .vocabulary = {}, .cost = 0});
    if (doc_.attribute(node, "id") == kEntryListId) entry_lists_.push_back(node);
    if (open_.empty() && !is_table) return;
    if (!is_table && tag != Tag::tr && tag != Tag::td && tag != Tag::th) {
      add_to(open_.back().sums.nodes, 1);
      return;
    }
    OpenElement& open = open_.emplace_back();
    open.node = node;
    if (is_table) open.table = static_cast<std::uint32_t>(tables_.size() - 1);
  }

  void leave(NodeId node) {
    if (!entry_lists_.empty() && entry_lists_.back() == node) entry_lists_.pop_back();
    if (open_.empty() || open_.back().node != node) return;
    const OpenElement closed = open_.back();
    open_.pop_back();
    Sums sums = closed.sums;
    add_to(sums.nodes, 1);
    switch (doc_.tag(node)) {
      case Tag::td:
      case Tag::th:
        add_cell(node, sums);
        break;
      case Tag::tr:
        add_row(sums);
        break;
      default:
        break;
    }
    if (closed.table != kNoTable) finish_table(tables_[closed.table], sums);
    if (!open_.empty()) open_.back().sums.add(sums);
  }

  std::vector<TableSums> tables() && { return std::move(tables_); }

 private:
  void add_cell(NodeId cell, Sums& sums) const {
    const auto [begin, end] = texts_.spaced_text_range(cell);
    const GramTokenSet tokens = begin == end ? GramTokenSet{0} : finder_.tokens_in(begin, end);
    add_to(sums.cells, 1);
    add_to(sums.cell_score, cell_points(tokens));
    sums.cell_tokens |= tokens;
    add_to(sums.cell_cost, kCellEntryCost + (end - begin) + escape_growth_.in(begin, end));
  }

  // A row holds every cell below it, so its sums are the cell sums of its
  // subtree; the rows nested in it have added theirs already.
  static void add_row(Sums& sums) {
    add_to(sums.row_cost, kRowRecordCost);
    if (sums.cells == 0) return;
    add_to(sums.rows, 1);
    add_to(sums.row_score, sums.cell_score);
    sums.row_tokens |= sums.cell_tokens;
    add_to(sums.row_cost, sums.cell_cost);
  }

  static void finish_table(TableSums& table, const Sums& sums) {
    table.vocabulary = {.rows = sums.rows, .score = sums.row_score, .distinct = sums.row_tokens};
    table.cost = std::uint64_t{sums.nodes} + sums.row_cost;
  }

  const Document& doc_;
  NodeId top_;
  html::ElementTexts texts_;  // the cells' text
  GramTokenFinder finder_;
  EscapeGrowth escape_growth_;
  // A deque grows without copying, and a page of a million nested tables
  // makes this stack as deep.
  std::deque<OpenElement> open_;
  std::vector<TableSums> tables_;
  std::vector<NodeId> entry_lists_;  // open elements with the id kEntryListId
};

}  // namespace

std::vector<TableSums> table_census(const Document& doc, NodeId top, html::StopFlag stop) {
  Census census(doc, top, prescan(doc, top, stop), stop);
  html::walk_with_exits(
      doc, top, [&](NodeId node) { census.enter(node); }, [&](NodeId node) { census.leave(node); },
      stop);
  return std::move(census).tables();
}

// Each cell goes into every row open above it, so each row gets every cell
// below it at any depth, in document order; rows come in the order their
// tags start, and those without cells are dropped at the end.
TableRows rows_of_table(const Document& doc, NodeId tbl, html::StopFlag stop) {
  std::vector<NodeId> cells;
  for (NodeId node = tbl; node != html::kNoNode && !stop.poll(); node = doc.next_in(node, tbl))
    if (is_cell(doc, node)) cells.push_back(node);
  const html::ElementTexts texts(doc, std::move(cells), stop);
  TableRows rows;
  std::vector<std::size_t> open_rows;
  const auto enter = [&](NodeId node) {
    switch (doc.tag(node)) {
      case Tag::tr:
        open_rows.push_back(rows.size());
        rows.emplace_back();
        break;
      case Tag::td:
      case Tag::th: {
        if (open_rows.empty()) break;
        const std::string text = texts.spaced_text(node);
        for (const std::size_t row : open_rows)
          rows[row].push_back(text);
        break;
      }
      default:
        break;
    }
  };
  const auto leave = [&](NodeId node) {
    if (doc.tag(node) == Tag::tr) open_rows.pop_back();
  };
  html::walk_with_exits(doc, tbl, enter, leave, stop);
  std::erase_if(rows, [](const std::vector<std::string>& row) { return row.empty(); });
  return rows;
}

}  // namespace zorvek::analysis
