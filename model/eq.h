#pragma once
// The hero's equipment: one list of owned stones per kind with a running serial counter, the
// maxima of the 16 stone effects, and random stone creation.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "model/records.h"

// The stones of one kind, in their order, entry 0 the hidden placeholder. Reading is a vector's;
// every change goes through the list, which notes it, so that the save writes only the stones
// changed, added or removed since it last took the changes: each stone has a position, ascending
// along the list, under which the save keeps it.
class Stone_list {
public:
    Stone_list() = default;
    Stone_list(std::initializer_list<c_eq> stones) { assign(std::vector<c_eq>(stones)); }
    // A copy is a list the save has not taken: written whole at its first write.
    Stone_list(const Stone_list& o) : stones_(o.stones_), pos_(o.pos_), next_pos_(o.next_pos_) {}
    Stone_list& operator=(const Stone_list& o) {
        if (this != &o) {
            stones_ = o.stones_;
            pos_ = o.pos_;
            next_pos_ = o.next_pos_;
            note_whole();
        }
        return *this;
    }
    Stone_list& operator=(std::vector<c_eq> stones) {
        assign(std::move(stones));
        return *this;
    }
    Stone_list& operator=(std::initializer_list<c_eq> stones) { return *this = std::vector<c_eq>(stones); }

    size_t size() const { return stones_.size(); }
    bool empty() const { return stones_.empty(); }
    const c_eq& operator[](size_t i) const { return stones_[i]; }
    const c_eq& back() const { return stones_.back(); }
    std::vector<c_eq>::const_iterator begin() const { return stones_.begin(); }
    std::vector<c_eq>::const_iterator end() const { return stones_.end(); }
    const std::vector<c_eq>& stones() const { return stones_; }
    bool operator==(const Stone_list& o) const { return stones_ == o.stones_; }
    bool operator==(const std::vector<c_eq>& o) const { return stones_ == o; }

    // The stone at i, to be changed: noted as changed.
    c_eq& edit(size_t i);
    void push_back(c_eq stone);
    void erase(size_t i);
    // Keeps, in their order, the stones for which keep(index, stone) holds.
    template <class Keep>
    void keep_if(Keep keep);
    void assign(std::vector<c_eq> stones);
    void clear() { assign({}); }
    // Shortening removes stones from the end; lengthening adds default-made stones.
    void resize(size_t n);

    // What changed since the last take: the whole list, or the positions of the stones removed
    // and of those changed or added (present now).
    struct Changes {
        bool whole = false;
        std::vector<int64_t> erased, changed;
    };
    Changes take_changes();
    int64_t position(size_t i) const { return pos_[i]; }
    // Index of the stone at a position, size() when none is.
    size_t index_of(int64_t position) const;
    // The list as the save holds it, under its positions (ascending), with nothing to write.
    void assign_saved(std::vector<c_eq> stones, std::vector<int64_t> positions);
    // The next take is the whole list: what the save holds is not (or may not be) this list.
    void rewrite_whole() { note_whole(); }

private:
    void note_whole();
    void note_changed(int64_t position);
    void note_erased(int64_t position);

    std::vector<c_eq> stones_;
    std::vector<int64_t> pos_;
    int64_t next_pos_ = 1;
    int64_t first_new_ = 1;  // positions from here on were given since the last take
    // Nothing taken yet (a list the save never held), or too much changed to note one by one.
    bool whole_ = true;
    std::vector<int64_t> changed_, erased_;
};

template <class Keep>
void Stone_list::keep_if(Keep keep) {
    size_t out = 0;
    for (size_t i = 0; i < stones_.size(); ++i) {
        if (!keep(i, static_cast<const c_eq&>(stones_[i]))) {
            note_erased(pos_[i]);
            continue;
        }
        if (out != i) {
            stones_[out] = std::move(stones_[i]);
            pos_[out] = pos_[i];
        }
        ++out;
    }
    stones_.resize(out);
    pos_.resize(out);
}

class Eq {
public:
    static constexpr int32_t effect_count = 16;

    // Entry 0 of each list is a hidden placeholder stone; the stones proper start at 1.
    static Stone_list eq_1_arr;  // ATK stones
    static Stone_list eq_2_arr;  // DEF stones
    static Stone_list eq_3_arr;  // HP stones
    static int32_t eq_1_no;  // last serial given in each kind
    static int32_t eq_2_no;
    static int32_t eq_3_no;
    // Index = effect id 1..16; entry 0 is 0.
    static std::vector<double> max_effect_num_arr;

    // Each makes one random stone of its kind at the level and appends it to its list; the
    // caller saves the list (Data::save_game_eq_n) and flushes.
    static void create_eq_1(int32_t lv);
    static void create_eq_2(int32_t lv);
    static void create_eq_3(int32_t lv);
    // Kind 1..3 dispatch; any other kind makes nothing.
    static void create_eq(int32_t kind, int32_t lv);

    // The list of a kind, nullptr for a kind outside 1..3.
    static Stone_list* eq_arr(int32_t kind);
    // Index from 1 of the stone with this serial in a kind's list, 0 (the placeholder) when none.
    static size_t find_eq(int32_t kind, int32_t no);

    // The stones' share of a rebirth: each list keeps only its pearl-marked stones, in their
    // order after a new placeholder, renumbered 1, 2, ... with the counter ending at the number
    // kept; an equipped kept stone stays equipped under its new serial, every other slot of the
    // hero empties. The caller saves the three lists and the hero.
    static void keep_pearl_stones();

    // Value of an effect at an effect level: level x (maximum / 10), whole (halves up), two
    // decimals for effects 6 and 9. An id outside 1..16 or a level outside 1..10 is worth 0.
    static double effect_value(int32_t effect_id, int32_t effect_lv);
    // Maximum of an effect, 0 for an id outside 1..16.
    static double max_effect_num(int32_t effect_id);
    static bool effect_id_ok(int32_t effect_id) { return effect_id >= 1 && effect_id <= effect_count; }
    // Picture number of a stone for indexing a picture list: 1..3, a bad value (a damaged save)
    // shows picture 1.
    static int32_t pic_index(const c_eq& eq);

    static void init_vars();
};
