/*
 * Makes random stones, holds them in one list per kind and tracks which entries still have to be
 * saved. A list pairs its stones with ascending positions; edits, appends and removals note the
 * position, and take_changes hands the notes over and starts afresh. Creation raises the kind's
 * serial counter and appends, while lookups go by serial and skip index 0. init_vars has to run
 * before play, since it seeds the placeholders that the 1-based lookups rely on.
 */
#include "model/eq.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/func.h"
#include "core/lang.h"
#include "core/num.h"
#include "core/rng.h"
#include "model/glorb.h"

Stone_list Eq::eq_1_arr;
Stone_list Eq::eq_2_arr;
Stone_list Eq::eq_3_arr;
int32_t Eq::eq_1_no = 1;
int32_t Eq::eq_2_no = 1;
int32_t Eq::eq_3_no = 1;
std::vector<double> Eq::max_effect_num_arr;

namespace {

// A note per stone while few change; past that the list is written whole, which also costs
// less than removing many entries one by one.
constexpr size_t max_noted_erasures = 64;
// With 400 stones, more than 164 change notes (400 / 4 + 64) tip the list to a whole write.
// Repeated edits of one stone count each time, as duplicates are dropped only at the take.
bool too_many_notes(size_t changed, size_t erased, size_t size) {
    return erased > max_noted_erasures || changed > size / 4 + 64;
}

// Indexed by effect id, so entry 0 is filler. The length must stay effect_count + 1, because
// effect_id_ok is the bound check made before indexing.
const std::vector<double> max_effects = {0,  10, 100, 20, 20, 10, 2,  50, 10,
                                         1,  15, 10,  10, 30, 10, 20, 20};

void create(int32_t kind, int32_t lv, Stone_list& list, int32_t& counter) {
    // Effect pools in ascending order, drawn from without putting back.
    std::vector<int32_t> pool;
    if (kind == 1) pool = {1, 2, 3, 4, 5, 6};
    else if (kind == 2) pool = {7, 8, 9, 10, 11};
    else pool = {12, 13, 14, 15, 16};
    const std::string& stone_name =
        kind == 1 ? Lang::text_eq_stone_1 : kind == 2 ? Lang::text_eq_stone_2 : Lang::text_eq_stone_3;

    int32_t count = core::Rng::one_to(3);
    // At INT32_MAX the counter stays put instead of overflowing, and later stones share that
    // serial.
    if (counter < INT32_MAX) ++counter;

    c_eq eq;
    eq.idd = kind;
    eq.no = counter;
    eq.namee = stone_name + " Lv " + std::to_string(lv);
    eq.lv = lv;
    // Level 7 gives 70 for kind 3 and 7 for the other kinds.
    eq.num = kind == 3 ? core::to_int(10.0 * lv) : lv;
    // The three arrays grow in step: entry e of each describes the same effect, with index 0 as
    // filler.
    eq.effect_arr = {0};
    eq.effect_lv_arr = {0};
    eq.effect_num_arr = {0};
    for (int32_t i = 0; i < count; ++i) {
        int32_t p = core::Rng::one_to(int32_t(pool.size()));
        int32_t e = pool[size_t(p - 1)];
        int32_t l = core::Rng::one_to(10);
        eq.effect_arr.push_back(e);
        eq.effect_lv_arr.push_back(l);
        eq.effect_num_arr.push_back(Eq::effect_value(e, l));
        // Removing the drawn id keeps a stone from carrying one effect twice. The smallest pool
        // holds five ids, so three draws cannot empty it.
        pool.erase(pool.begin() + (p - 1));
    }
    eq.pic = count;
    eq.new_yn = true;
    eq.lock_yn = false;
    eq.isekai_yn = false;
    list.push_back(std::move(eq));
}

}  // namespace

// The note is made even if the caller then alters nothing. The reference points into the vector,
// so a later append or removal may invalidate it.
c_eq& Stone_list::edit(size_t i) {
    note_changed(pos_[i]);
    return stones_[i];
}

void Stone_list::push_back(c_eq stone) {
    stones_.push_back(std::move(stone));
    // The new position is the largest so far, which keeps pos_ sorted for index_of.
    pos_.push_back(next_pos_);
    // Positions are never given twice; at the very end of their range the list is numbered anew,
    // as it is whenever it is written whole.
    if (next_pos_ == std::numeric_limits<int64_t>::max()) note_whole();
    else note_changed(next_pos_++);
}

void Stone_list::erase(size_t i) {
    // Has to come first, while pos_[i] still belongs to the stone being removed.
    note_erased(pos_[i]);
    stones_.erase(stones_.begin() + std::ptrdiff_t(i));
    pos_.erase(pos_.begin() + std::ptrdiff_t(i));
}

void Stone_list::assign(std::vector<c_eq> stones) {
    stones_ = std::move(stones);
    pos_.resize(stones_.size());
    // Old positions lose their meaning here, hence the whole write below. Three stones get 1, 2, 3
    // and next_pos_ becomes 4.
    for (size_t i = 0; i < pos_.size(); ++i) pos_[i] = int64_t(i) + 1;
    next_pos_ = int64_t(pos_.size()) + 1;
    note_whole();
}

void Stone_list::resize(size_t n) {
    while (stones_.size() > n) erase(stones_.size() - 1);
    while (stones_.size() < n) push_back(c_eq{});
}

// The notes are gone after this call; a caller that could not store them can still ask for
// everything through rewrite_whole.
Stone_list::Changes Stone_list::take_changes() {
    Changes c;
    c.whole = whole_;
    if (whole_) {
        // Closes the gaps left by removals: positions 2, 5, 9 become 1, 2, 3. Positions read
        // before a whole take may therefore be stale.
        for (size_t i = 0; i < pos_.size(); ++i) pos_[i] = int64_t(i) + 1;
        next_pos_ = int64_t(pos_.size()) + 1;
    } else {
        std::sort(changed_.begin(), changed_.end());
        changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
        // A stone edited and then removed has no index any more, so it drops out here.
        for (int64_t p : changed_)
            if (index_of(p) < size()) c.changed.push_back(p);
        // A stone added and removed again since the last take was never written.
        for (int64_t p : erased_)
            if (p < first_new_) c.erased.push_back(p);
    }
    whole_ = false;
    changed_.clear();
    erased_.clear();
    first_new_ = next_pos_;
    return c;
}

// Binary search over ascending positions. Among 1, 4, 6 a search for 4 gives index 1, while 5
// lands on 6 and gives size().
size_t Stone_list::index_of(int64_t position) const {
    auto at = std::lower_bound(pos_.begin(), pos_.end(), position);
    return at != pos_.end() && *at == position ? size_t(at - pos_.begin()) : size();
}

void Stone_list::assign_saved(std::vector<c_eq> stones, std::vector<int64_t> positions) {
    bool ascending = positions.size() == stones.size();
    for (size_t i = 0; ascending && i < positions.size(); ++i)
        ascending = positions[i] < std::numeric_limits<int64_t>::max() && (i == 0 || positions[i - 1] < positions[i]);
    // A wrong count, a repeat or a step backwards makes the positions unusable; the stones are
    // kept, renumbered and due for a whole write.
    if (!ascending) return assign(std::move(stones));
    stones_ = std::move(stones);
    pos_ = std::move(positions);
    // This addition is why the largest int64 value is refused above.
    next_pos_ = pos_.empty() ? 1 : pos_.back() + 1;
    first_new_ = next_pos_;
    whole_ = false;
    changed_.clear();
    erased_.clear();
}

void Stone_list::note_whole() {
    whole_ = true;
    changed_.clear();
    erased_.clear();
}

void Stone_list::note_changed(int64_t position) {
    if (whole_) return;
    changed_.push_back(position);
    if (too_many_notes(changed_.size(), erased_.size(), stones_.size())) note_whole();
}

void Stone_list::note_erased(int64_t position) {
    if (whole_) return;
    erased_.push_back(position);
    if (too_many_notes(changed_.size(), erased_.size(), stones_.size())) note_whole();
}


void Eq::create_eq_1(int32_t lv) { create(1, lv, eq_1_arr, eq_1_no); }
void Eq::create_eq_2(int32_t lv) { create(2, lv, eq_2_arr, eq_2_no); }
void Eq::create_eq_3(int32_t lv) { create(3, lv, eq_3_arr, eq_3_no); }

void Eq::create_eq(int32_t kind, int32_t lv) {
    if (kind == 1) create_eq_1(lv);
    else if (kind == 2) create_eq_2(lv);
    else if (kind == 3) create_eq_3(lv);
}

Stone_list* Eq::eq_arr(int32_t kind) {
    if (kind == 1) return &eq_1_arr;
    if (kind == 2) return &eq_2_arr;
    if (kind == 3) return &eq_3_arr;
    return nullptr;
}

size_t Eq::find_eq(int32_t kind, int32_t no) {
    const Stone_list* list = eq_arr(kind);
    if (!list) return 0;
    for (size_t i = 1; i < list->size(); ++i)
        if ((*list)[i].no == no) return i;
    return 0;
}

// If kept stones have serials 4 and 9 and 9 is worn, they become 1 and 2, and both slot and
// counter end at 2.
void Eq::keep_pearl_stones() {
    int32_t* const counters[4] = {nullptr, &eq_1_no, &eq_2_no, &eq_3_no};
    int32_t* const slots[4] = {nullptr, &Glorb::glorb.eq_1, &Glorb::glorb.eq_2, &Glorb::glorb.eq_3};
    for (int32_t kind = 1; kind <= 3; ++kind) {
        Stone_list& list = *eq_arr(kind);
        const int32_t worn = *slots[kind];
        std::vector<c_eq> kept;
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i].isekai_yn) kept.push_back(list[i]);
        // A fresh placeholder, made as every placeholder is: it takes the next serial, which the
        // reset below then forgets.
        list.clear();
        create_eq(kind, 1);
        *counters[kind] = 0;
        *slots[kind] = 0;
        // Of two kept stones under one serial (a damaged save) the first found is the worn one,
        // as everywhere stones are looked up.
        bool worn_found = false;
        for (c_eq& stone : kept) {
            // Read before renumbering, since the worn serial is an old one.
            const int32_t old_no = stone.no;
            stone.no = ++*counters[kind];
            if (!worn_found && worn > 0 && old_no == worn) {
                *slots[kind] = stone.no;
                worn_found = true;
            }
            list.push_back(std::move(stone));
        }
    }
}

double Eq::max_effect_num(int32_t effect_id) {
    if (!effect_id_ok(effect_id)) return 0;
    return max_effects[size_t(effect_id)];
}

double Eq::effect_value(int32_t effect_id, int32_t effect_lv) {
    if (!effect_id_ok(effect_id) || effect_lv < 1 || effect_lv > 10) return 0;
    double v = effect_lv * (max_effects[size_t(effect_id)] / 10);
    // Rounding to whole numbers would lose these small values: effect 9 at level 3 is 0.3. Effect
    // 10 at level 3 is 4.5 and becomes 5 below.
    if (effect_id == 6 || effect_id == 9) return Func::round(v, 2);
    return std::floor(v + 0.5);
}

int32_t Eq::pic_index(const c_eq& eq) {
    int32_t p = core::to_int(eq.pic);
    return p >= 1 && p <= 3 ? p : 1;
}

void Eq::init_vars() {
    // The counters start at 0 because create raises them before use. The first owned stone of a
    // new game thus gets serial 2.
    eq_1_no = 0;
    eq_2_no = 0;
    eq_3_no = 0;
    max_effect_num_arr = max_effects;
    eq_1_arr.clear();
    eq_2_arr.clear();
    eq_3_arr.clear();
    // The placeholders: serial 1 each, so each counter ends at 1.
    create_eq_1(1);
    create_eq_2(1);
    create_eq_3(1);
}
