// Match: construction, the accessors for plain vertices and blocks, and the
// edges of a vertex lifted to block level.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>

#include "matching/Cost.h"
#include "solvers/FastFind.h"
#include "matching/Match.h"

namespace graphmat {

// ------------------------------------------------------------ AllowedPairs

void AllowedPairs::resize(int rows, int cols) {
    // Every row and column list is dropped and rebuilt empty, so any earlier pairs are gone. A
    // negative count gives an empty table rather than a length error. The count of pairs starts
    // again at zero.
    rows_.assign(std::max(rows, 0), std::vector<int>());
    cols_.assign(std::max(cols, 0), std::vector<int>());
    size_ = 0;
}

// A pair is kept in two sorted lists at once, the row of x and the column of y, and size_ counts
// pairs, not list entries. Indices outside the table are ignored. Setting a pair that is already
// allowed changes nothing, because the column and the count follow only a row insertion that
// reports a new entry. Clearing a pair that is absent also does nothing, so the count cannot
// drift.
void AllowedPairs::set(int x, int y, bool able) {
    if (x < 0 || y < 0 || x >= static_cast<int>(rows_.size()) || y >= static_cast<int>(cols_.size())) return;
    if (able) {
        if (insertSorted(rows_[x], y).second) {
            insertSorted(cols_[y], x);
            ++size_;
        }
    } else if (eraseSorted(rows_[x], y)) {
        eraseSorted(cols_[y], x);
        --size_;
    }
}

bool AllowedPairs::allowed(int x, int y) const {
    // An index outside the table is simply not allowed. The binary search is correct only because
    // set keeps each row sorted.
    if (x < 0 || y < 0 || x >= static_cast<int>(rows_.size()) || y >= static_cast<int>(cols_.size())) return false;
    return std::binary_search(rows_[x].begin(), rows_[x].end(), y);
}

const std::vector<int>& AllowedPairs::row(int x) const {
    // A shared empty list is returned for an index out of range, so callers can loop over the
    // result without checking the index first.
    static const std::vector<int> none;
    return x >= 0 && x < static_cast<int>(rows_.size()) ? rows_[x] : none;
}

const std::vector<int>& AllowedPairs::column(int y) const {
    static const std::vector<int> none;
    return y >= 0 && y < static_cast<int>(cols_.size()) ? cols_[y] : none;
}

// ------------------------------------------------------------ construction

void pairUp(std::vector<int>& M12, std::vector<int>& M21, int i, int j) {
    // Before i and j are linked, their old partners let go of them, but only where the back link
    // really points at i or j. Example: M12=[1,-1] and M21=[-1,0]; pairUp(0,0) clears M21[1],
    // finds M21[0] already free, then sets M12[0]=0 and M21[0]=0. i and j themselves must be valid
    // indices, since they are not checked.
    if (M12[i] >= 0 && M12[i] < static_cast<int>(M21.size()) && M21[M12[i]] == i) M21[M12[i]] = -1;
    if (M21[j] >= 0 && M21[j] < static_cast<int>(M12.size()) && M12[M21[j]] == j) M12[M21[j]] = -1;
    M12[i] = j;
    M21[j] = i;
}

// The cost object is pointed at the partner arrays only after init has sized them, so it reads the
// same storage that the search writes. changeCosts runs before currentCost is set, because it
// computes no_matching_cost.
Match::Match(Graph* A, Graph* B, Cost* C, int seed, int mode) {
    numberOfMatchs = 0;
    iterations = 0;
    cost_mode = mode;
    init(A, B);
    randomSeed = seed;
    C->M12 = M12.data();
    C->M21 = M21.data();
    changeCosts(C);
    currentCost = no_matching_cost;
}

Match::Match(Graph* A, Graph* B, int seed) {
    cost_mode = 3;
    init(A, B);
    randomSeed = seed;
    // This constructor creates and owns its cost object, with the mode fixed at 3, and wires it
    // the same way as the other constructor.
    ownedCosts_ = std::make_unique<Cost>();
    ownedCosts_->M12 = M12.data();
    ownedCosts_->M21 = M21.data();
    changeCosts(ownedCosts_.get());
}

Match::Match() { init(); }

Match::~Match() = default;

void Match::init() { numberOfMatchs = 0; }

// The order matters. Vertex numbers are set and the graph sizes read first. Then the allowed-pair
// tables, the partner arrays (all -1) and the singleton blocks are built. FastFind comes after
// M12, M21 and tabu_i exist, because it keeps pointers to their data. Those three vectors must
// therefore never be reassigned to a new size later.
void Match::init(Graph* A, Graph* B) {
    BIAS = 0;
    numberOfMatchs = 0;
    g1 = A;
    g2 = B;
    for (auto& v : A->V) v->setNumber(v->number);
    for (auto& v : B->V) v->setNumber(v->number);
    const int order1 = static_cast<int>(A->V.size());
    const int order2 = static_cast<int>(B->V.size());
    max_vertices = std::max(order1, order2);
    min_vertices = std::min(order1, order2);
    find_occ = 0;
    update_occ = 0;

    // TABU_MAX slots of cells form a ring; i_parser is the slot that is current.
    tabu_i.assign(TABU_MAX, std::vector<cell*>());
    i_parser = 0;
    std::cout << "\n\t __1__" << "\t __3__";
    _M.resize(order1, order2);
    similaritiesUnstored = false;
    move.resize(order1, order2);
    std::cout << "\t __4__";
    tabu_out = 5;
    tabu_in = 20;
    std::cout << "\t __5__";
    M12.assign(order1, -1);
    M21.assign(order2, -1);
    std::cout << "\t __6__";
    blocks1.resize(order1);
    // Each vertex starts as its own block, so lifting any edge leaves it unchanged until blocks
    // are formed.
    for (int i = 0; i < order1; ++i) blocks1[i] = i;
    nBlocks1.clear();
    std::cout << "\t __7__";
    blocks2.resize(order2);
    for (int j = 0; j < order2; ++j) blocks2[j] = j;
    nBlocks2.clear();
    std::cout << "\t __9__";
    bestMatch.assign(order1, -1);
    bestBlock.resize(order1);
    bestMatch2.assign(order2, -1);
    bestBlock2.resize(order2);
    std::cout << "\t __10__";
    for (int i = 0; i < order1; ++i) bestBlock[i] = i;
    std::cout << "\t __11__";
    for (int j = 0; j < order2; ++j) bestBlock2[j] = j;

    std::cout << "\n Before FF \n";
    // The candidate structure borrows the partner arrays and the tabu ring; it
    // reads no similarity matrix.
    ff = std::make_unique<FastFind>(BOTTOM_FF, TOP_FF, H_LAYERS, L_LAYERS, max_vertices, M12.data(), M21.data(),
                                    tabu_i.data(), nullptr);
    std::cout << "\n After FF \n";

    V1.clear();
    V2.clear();
    for (TermListCache& cache : termLists_) cache.block = -1;  // block numbers start over

    // The relevant sets are filled first, because getTerms and matrixEntityTerm take their
    // addresses and read them.
    getRelevant();
    getTerms(g1, g2, &relevant1, &relevant2);
    matrixEntityTerm(g1, g2, &relevant1, &relevant2);
    semilarity();
}

void Match::changeCosts(Cost* C) {
    costs = C;
    // f and no_matching_cost both start at the cost of the empty matching for the current mode.
    no_matching_cost = noMatchCost(cost_mode);
    f = no_matching_cost;
}

// --------------------------------------------------------------- accessors

Vertex* Match::getVertex1(int num) const {
    // Numbers 0 to order-1 are the graph's own vertices, and larger numbers index the blocks in
    // V1. Example: with 5 vertices, number 7 gives V1[2]. Negative or too large numbers give
    // nullptr.
    if (num < 0) return nullptr;
    const std::size_t order = g1->V.size();
    if (static_cast<std::size_t>(num) < order) return g1->V[num].get();
    const std::size_t position = static_cast<std::size_t>(num) - order;
    return position < V1.size() ? V1[position].get() : nullptr;
}

Vertex* Match::getVertex2(int num) const {
    if (num < 0) return nullptr;
    const std::size_t order = g2->V.size();
    if (static_cast<std::size_t>(num) < order) return g2->V[num].get();
    const std::size_t position = static_cast<std::size_t>(num) - order;
    return position < V2.size() ? V2[position].get() : nullptr;
}

namespace {

Edge* storedEdge(const FlatPairMap<Edge*>& store, int from, int to) {
    // Negative ends are turned away before the cast to unsigned, which would otherwise make -1 a
    // huge valid-looking key.
    if (from < 0 || to < 0) return nullptr;
    Edge* const* e = store.find(static_cast<unsigned>(from), static_cast<unsigned>(to));
    return e ? *e : nullptr;
}

}  // namespace

Edge* Match::getEdge1(int from, int to) const {
    const int order = static_cast<int>(g1->V.size());
    // When both ends are plain vertices the graph answers. If either end is a block, the
    // lifted-edge store built by liftedEdges answers instead.
    if (from < order && to < order) return g1->getEdge(from, to);
    return storedEdge(E1, from, to);
}

Edge* Match::getEdge2(int from, int to) const {
    const int order = static_cast<int>(g2->V.size());
    if (from < order && to < order) return g2->getEdge(from, to);
    return storedEdge(E2, from, to);
}

// A block has no entry of its own, so its partner is read as the partner of its first member.
// Example: block 7 whose first node is 3 gives M12[3]. An unknown block, or a first node out of
// range, gives -1.
int Match::getM12(int x) const {
    if (x < 0) return -1;
    if (x < static_cast<int>(M12.size())) return M12[x];
    Vertex* block = getVertex1(x);
    if (block == nullptr) return -1;
    int first = block->getFirstNode();
    return first >= 0 && first < static_cast<int>(M12.size()) ? M12[first] : -1;
}

int Match::getM21(int y) const {
    if (y < 0) return -1;
    if (y < static_cast<int>(M21.size())) return M21[y];
    Vertex* block = getVertex2(y);
    if (block == nullptr) return -1;
    int first = block->getFirstNode();
    return first >= 0 && first < static_cast<int>(M21.size()) ? M21[first] : -1;
}

namespace {

// Members a vertex or block stands for: 1 for a plain vertex or a missing
// block, the member count of a block.
int memberCount(const Vertex* v, bool plain) {
    if (plain || v == nullptr || !v->nodes) return 1;
    return static_cast<int>(v->nodes->size());
}

}  // namespace

int Match::getNodes1(int x) const {
    // An unmatched vertex or block gives -1; a matched one gives its member count.
    if (getM12(x) == -1) return -1;
    return memberCount(getVertex1(x), x < static_cast<int>(g1->V.size()));
}

int Match::getNodes2(int y) const {
    if (getM21(y) == -1) return -1;
    return memberCount(getVertex2(y), y < static_cast<int>(g2->V.size()));
}

std::int64_t Match::getENodes1(const Edge* e) const {
    if (e == nullptr) return 0;
    const int order = static_cast<int>(g1->V.size());
    // Each end is weighted by its member count, or by -1 when it is unmatched, and int64 keeps the
    // product from overflowing. Example: ends of 3 and 2 members give 6. One end of 3 members with
    // the other unmatched gives |3·-1|=3. Both unmatched give -1, and a null edge gives 0.
    const std::int64_t nf = getM12(e->from) == -1 ? -1 : memberCount(getVertex1(e->from), e->from < order);
    const std::int64_t nt = getM12(e->to) == -1 ? -1 : memberCount(getVertex1(e->to), e->to < order);
    if (nf == -1 && nt == -1) return -1;
    return std::abs(nf * nt);
}

std::int64_t Match::getENodes2(const Edge* e) const {
    if (e == nullptr) return 0;
    const int order = static_cast<int>(g2->V.size());
    const std::int64_t nf = getM21(e->from) == -1 ? -1 : memberCount(getVertex2(e->from), e->from < order);
    const std::int64_t nt = getM21(e->to) == -1 ? -1 : memberCount(getVertex2(e->to), e->to < order);
    if (nf == -1 && nt == -1) return -1;
    return std::abs(nf * nt);
}

Edge* Match::adoptCopy(const Edge& e, int from, int to) {
    // The copy keeps the attributes of e but takes the lifted ends. ownedEdges_ owns it.
    Edge& copy = ownedEdges_.emplace_back();
    copy.copyFrom(e);
    copy.from = from;
    copy.to = to;
    return &copy;
}

void Match::sortByPair(std::vector<PendingArc>& arcs) {
    // The sort is stable, so arcs with the same lifted pair keep edge order; fuseRun relies on
    // this to append labels in that order.
    std::stable_sort(arcs.begin(), arcs.end(),
                     [](const PendingArc& a, const PendingArc& b) { return a.ends < b.ends; });
}

std::size_t Match::pairRunEnd(const std::vector<PendingArc>& arcs, std::size_t first) {
    // This returns one past the last arc whose lifted pair equals that of arcs[first]; first must
    // be below arcs.size().
    std::size_t last = first + 1;
    while (last < arcs.size() && arcs[last].ends == arcs[first].ends) ++last;
    return last;
}

Edge* Match::fuseRun(const std::vector<PendingArc>& arcs, std::size_t first, std::size_t last) {
    // The first arc's edge is the base and the other arcs in the run add their arcs to it.
    Edge* fused = adoptCopy(*arcs[first].edge, arcs[first].ends.first, arcs[first].ends.second);
    for (std::size_t k = first + 1; k < last; ++k) fused->addArcsOf(*arcs[k].edge);
    return fused;
}

std::unique_ptr<std::vector<Edge*>> Match::getVEdges(Vertex* v, bool left) {
    auto result = std::make_unique<std::vector<Edge*>>();
    liftedEdges(v, left, *result);
    // No edges is reported as nullptr, not as an empty vector.
    if (result->empty()) return nullptr;
    return result;
}

// The edges of v with each end lifted to the block holding it. An edge whose
// ends both stay is v's own; a lifted pair already in the block edge store
// is taken from there, once however many edges lift onto it; the others are
// fused per lifted pair (labels appended in edge order), stored, and come
// last, in ascending pair order.
void Match::liftedEdges(Vertex* v, bool left, std::vector<Edge*>& out) {
    const std::vector<int>& membership = left ? blocks1 : blocks2;
    FlatPairMap<Edge*>& store = left ? E1 : E2;
    const int n = static_cast<int>(membership.size());
    // Ends outside the membership table, such as block numbers, lift to themselves.
    auto lift = [&](int end) { return end >= 0 && end < n ? membership[end] : end; };

    out.clear();
    const std::size_t count = v->edges.size();
    LiftScratch& work = liftScratch_;
    work.arcs.clear();
    // taken is indexed by edge position, so unchanged edges and stored block edges come out in v's
    // edge order.
    work.taken.assign(count, nullptr);
    for (std::size_t k = 0; k < count; ++k) {
        Edge* e = v->edges[k];
        const int bf = lift(e->from), bt = lift(e->to);
        if (bf == e->from && bt == e->to)
            work.taken[k] = e;
        else
            work.arcs.push_back({{bf, bt}, e, static_cast<int>(k), store.exists(bf, bt)});
    }
    sortByPair(work.arcs);
    work.fused.clear();
    for (std::size_t first = 0, last; first < work.arcs.size(); first = last) {
        last = pairRunEnd(work.arcs, first);
        const PendingArc& arc = work.arcs[first];
        if (arc.stored)
            work.taken[arc.position] = getEdge(arc.ends.first, arc.ends.second, left);
        else
            work.fused.push_back(fuseRun(work.arcs, first, last));
    }
    out.reserve(count);
    for (Edge* e : work.taken)
        if (e) out.push_back(e);
    for (Edge* e : work.fused) {
        out.push_back(e);
        // The fused edges are stored at their lifted pair so that getEdge1 and getEdge2 find them.
        store(e->from, e->to) = e;
    }
}

std::unique_ptr<std::set<int>> Match::involvedNodes(const std::vector<Vertex*>* vs) const {
    // A block contributes its members and a plain vertex its own number. Null entries are skipped,
    // and an empty result or null input gives nullptr.
    if (vs == nullptr) return nullptr;
    auto nodes = std::make_unique<std::set<int>>();
    for (const Vertex* v : *vs) {
        if (v == nullptr) continue;
        if (v->nodes)
            nodes->insert(v->nodes->begin(), v->nodes->end());
        else
            nodes->insert(v->number);
    }
    if (nodes->empty()) return nullptr;
    return nodes;
}

double Match::checkMatching() const {
    int considered = 0, agreeing = 0;
    // This is the percentage of logged pairs, those that are not -1, that agree with M12, taken
    // over the shorter of the two arrays. Example: log [2,-1,5] against M12 [2,0,4] gives 1 of 2,
    // so 50. With nothing logged the result is 0.
    for (std::size_t i = 0; i < log_matching.size() && i < M12.size(); ++i) {
        if (log_matching[i] == -1) continue;
        ++considered;
        if (log_matching[i] == M12[i]) ++agreeing;
    }
    return considered == 0 ? 0.0 : 100.0 * agreeing / considered;
}

void Match::checkPresence() const {
    for (const auto& v : g1->V) (void)v;
}

double normDiff(float a, float b) {
    // The difference is relative to the larger value, floored at zero. Example: 3 and 4 give 1/4 =
    // 0.25. When both are at most zero the result is 0.
    float largest = std::max(std::max(a, b), 0.0f);
    if (largest == 0) return 0;
    return std::fabs(a - b) / largest;
}

}  // namespace graphmat
