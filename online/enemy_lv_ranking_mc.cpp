/*
 * Shows the player's place on the level leaderboard, or a notice that there is none. The page
 * first checks the stored best level, and a value that is too low or fails its check gets the
 * notice without any request. Otherwise a child request posts the identity and the level, and its
 * outcome decides whether the board opens with the rank or the page closes.
 */
#include "online/enemy_lv_ranking_mc.h"

#include "core/field_text.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/enemy.h"
#include "ui/layout.h"

namespace {

// A whole-number field of the answer: cut and wrapped, 0 when missing or no number.
int32_t whole_field(const plat::Answer_fields& a, const char* name) {
    auto it = a.find(name);
    return it == a.end() ? 0 : core::whole_of(it->second);
}

}  // namespace

// Sends enemy_max_lv as the score, the same value the page has verified before opening this
// request.
Lv_rank_net_mc::Lv_rank_net_mc()
    : Request_screen(Enemy_lv_ranking_mc::cover_alpha, online::text_upper) {
    post("grb_lv_rank_v1.php",
         {{"player_no_str_1", Main::player_no_str_1},
          {"player_no_str_2", Main::player_no_str_2},
          {"player_no_str_3", Main::player_no_str_3},
          {"high_score", core::whole_text(Enemy::enemy_max_lv)}},
         time_out);
}

// Only records the outcome and tells the player; the page closes itself when it reads that
// outcome.
void Lv_rank_net_mc::failed(Failure f) {
    outcome = Outcome::failed;
    show_failure(failure_text(f));
}

void Lv_rank_net_mc::answered(const plat::Answer_fields& a) {
    auto state = a.find("check_database_state");
    // A missing state becomes an empty text, which matches no case below and so ends as an unknown
    // error.
    const std::string s = state == a.end() ? std::string() : std::string(state->second);
    auto stat = a.find("stat");
    // Has to be tested before the plain "1" below, since a refusal arrives with that same state
    // and would otherwise be read as a rank.
    if (s == "1" && stat != a.end() && stat->second == "CH001") {
        // The server ranks no such player or level: no board, and the player is told.
        outcome = Outcome::failed;
        show_failure(Lang::text_rank_refused);
        return;
    }
    if (s == "1") {
        // A count that is missing or not a number is shown as 0; it does not turn the answer into
        // a failure.
        rank = whole_field(a, "large");
        player_num = whole_field(a, "total");
        outcome = Outcome::ranked;
        return;
    }
    outcome = Outcome::failed;
    if (s == "2") show_failure(Lang::text_database_error);
    else if (s == "3") show_failure(Lang::text_database_m);
    else show_failure(Lang::text_unknow_error);  // an answer that fits no case still ends
}

// The level is compared first, so the check of the stored value runs only for a level high enough
// to be ranked.
Enemy_lv_ranking_mc::Enemy_lv_ranking_mc() {
    if (Enemy::enemy_max_lv < min_ranked_lv || !Enemy::verify_enemy_max_lv_yn()) {
        show_board(std::nullopt);
        return;
    }
    // The request's own cover dims the stage while it runs; the board's takes over from it.
    open_child<Lv_rank_net_mc>(*root(), [this](Lv_rank_net_mc& r) {
        // A board opens only for a ranked answer. After any other outcome the page ends without
        // having built one.
        if (r.outcome == Lv_rank_net_mc::Outcome::ranked) show_board(Place{r.rank, r.player_num});
        else finish();  // its popup has said why
    });
}

// An empty place selects the notice in place of the two number lines; title, board and exit button
// are common to both. The board is added before the texts and the button so that they lie on top
// of it.
void Enemy_lv_ranking_mc::show_board(std::optional<Place> place) {
    cover = cover_stage(cover_alpha);
    board = plat::Bitmap::create("board_menu");
    board->x = ui::centre_x(board->width());
    board->y = ui::lower_y;
    root()->add_child(board);
    // Lines centred across the stage, outlined.
    auto line = [&](const std::string& s, const plat::Text_format& f, double y) {
        auto t = ui::no_taps(Text_mc::create(ui::s_width, s, f, false, "CENTER", 1));
        t->y = y;
        root()->add_child(t);
        return t;
    };
    title_text = line(Lang::text_leaderboard, Text::textfo60_yel, ui::lower_y + title_dy);
    if (place) {
        rank_text = line(Lang::text_current_rank + ": " + std::to_string(place->rank), Text::textfo40_yel,
                         ui::lower_y + first_line_dy);
        player_num_text = line(Lang::text_player_num + ": " + std::to_string(place->player_num),
                               Text::textfo40_yel, ui::lower_y + second_line_dy);
    } else {
        // Wrapped to the stage less 40 px on each side, its lines centred.
        plat::Text_format centred = Text::textfo28_yel;
        // Set on a local copy, because the shared format is used as it stands elsewhere.
        centred.align = plat::Text_format::Align::center;
        no_rank_text = ui::no_taps(Text_mc::create(ui::s_width - 2 * no_rank_margin,
                                                   Lang::text_no_rank_leaderboard, centred, false,
                                                   "", 1));
        no_rank_text->x = no_rank_margin;
        no_rank_text->y = ui::lower_y + first_line_dy;
        no_rank_text->change_line();
        root()->add_child(no_rank_text);
    }
    btn_exit = Btn_mc::create(3, "Exit");
    btn_exit->x = ui::centre_x(btn_exit->width());
    btn_exit->y = ui::lower_y + exit_dy;
    root()->add_child(btn_exit);
    on_tap(btn_exit, [this] {
        Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
        finish();
    });
}

// Drops only the page's own references and removes nothing from the display here. Resetting is
// harmless when no board was ever shown, as after a failed request, because the pointers are then
// already null.
void Enemy_lv_ranking_mc::clear_vars() {
    cover.reset();
    board.reset();
    title_text = rank_text = player_num_text = no_rank_text = nullptr;
    btn_exit.reset();
}
