#include "online/enemy_lv_ranking_mc.h"

#include <cmath>

#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/enemy.h"
#include "online/field_text.h"

namespace {

// A whole number of the answer above 0, else 0.
int32_t positive_of(const plat::Answer_fields& a, const char* name) {
    auto it = a.find(name);
    if (it == a.end()) return 0;
    const double v = online::number_of(it->second);
    return std::isfinite(v) && v >= 1 && v <= 2147483647 && v == std::floor(v) ? int32_t(v) : 0;
}

}  // namespace

Lv_rank_net_mc::Lv_rank_net_mc() : Request_screen(0.6, online::text_in_middle) {
    post("grb_lv_rank_v1.php",
         {{"player_no_str_1", Main::player_no_str_1},
          {"player_no_str_2", Main::player_no_str_2},
          {"player_no_str_3", Main::player_no_str_3},
          {"high_score", online::whole_text(Enemy::enemy_max_lv)}},
         time_out);
}

void Lv_rank_net_mc::failed(Failure f) {
    outcome = Outcome::failed;
    switch (f) {
    case Failure::no_network: show_failure(Lang::text_no_network); break;
    case Failure::missing_script: show_failure(Lang::text_database_error); break;
    case Failure::time_out: show_failure(Lang::text_network_delay); break;
    case Failure::other_status:
    case Failure::unreadable: show_failure(Lang::text_unknow_error); break;
    }
}

void Lv_rank_net_mc::answered(const plat::Answer_fields& a) {
    auto state = a.find("check_database_state");
    const std::string s = state == a.end() ? std::string() : std::string(state->second);
    auto stat = a.find("stat");
    if (s == "1" && stat != a.end() && stat->second == "CH001") {
        // The server ranks no such player or level: the board says so.
        outcome = Outcome::not_ranked;
        return;
    }
    if (s == "1") {
        rank = positive_of(a, "large");
        player_num = positive_of(a, "total");
        if (rank > 0 && player_num > 0) {
            outcome = Outcome::ranked;
            return;
        }
    }
    outcome = Outcome::failed;
    if (s == "2") show_failure(Lang::text_database_error);
    else if (s == "3") show_failure(Lang::text_database_m);
    else show_failure(Lang::text_unknow_error);  // an answer that fits no case still ends
}

Enemy_lv_ranking_mc::Enemy_lv_ranking_mc() {
    cover = cover_stage(0.6);

    if (Enemy::enemy_max_lv < min_ranked_lv || !Enemy::verify_enemy_max_lv_yn()) {
        show_board(0, 0);
        return;
    }
    open_child<Lv_rank_net_mc>(*root(), [this](Lv_rank_net_mc& r) {
        if (r.outcome == Lv_rank_net_mc::Outcome::ranked) show_board(r.rank, r.player_num);
        else if (r.outcome == Lv_rank_net_mc::Outcome::not_ranked) show_board(0, 0);
        else finish();  // its popup has said why
    });
}

void Enemy_lv_ranking_mc::show_board(int32_t rank, int32_t player_num) {
    board = plat::Bitmap::create("board_2");
    board->x = std::floor((Main::s_width - board->width()) / 2);
    board->y = 200;
    root()->add_child(board);
    const double w = board->width() - 60;
    auto line = [&](const std::string& s, const plat::Text_format& f, double y) {
        auto t = Text_mc::create(w, s, f, false, "CENTER", 1);
        t->x = board->x + 30;
        t->y = y;
        t->mouse_enabled = false;
        t->mouse_children = false;
        root()->add_child(t);
        return t;
    };
    title_text = line(Lang::text_leaderboard, Text::textfo48_whi, board->y + 40);
    if (rank > 0) {
        rank_text = line(Lang::text_current_rank + ": " + std::to_string(rank), Text::textfo36_whi,
                         board->y + 160);
        player_num_text = line(Lang::text_player_num + ": " + std::to_string(player_num),
                               Text::textfo36_whi, board->y + 240);
    } else {
        // Wrapped inside the board: a label kept to its width, its lines centred.
        plat::Text_format centred = Text::textfo36_whi;
        centred.align = plat::Text_format::Align::center;
        no_rank_text = Text_mc::create(w, Lang::text_no_rank_leaderboard, centred, false, "", 1);
        no_rank_text->x = board->x + 30;
        no_rank_text->y = board->y + 160;
        no_rank_text->mouse_enabled = false;
        no_rank_text->mouse_children = false;
        no_rank_text->change_line();
        root()->add_child(no_rank_text);
    }
    btn_exit = Btn_mc::create(3, "Exit");
    btn_exit->x = std::floor((Main::s_width - btn_exit->width()) / 2);
    btn_exit->y = board->y + board->height() + 40;
    root()->add_child(btn_exit);
    on_tap(btn_exit, [this] {
        Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
        finish();
    });
}

void Enemy_lv_ranking_mc::clear_vars() {
    cover.reset();
    board.reset();
    title_text = rank_text = player_num_text = no_rank_text = nullptr;
    btn_exit.reset();
}
