#pragma once
// The level ranking of the battle panel: over a dimmed stage, the lower board with the
// leaderboard title and either the player's place and the number of players, from the server,
// or the line that the player is not ranked yet (best enemy level below 10), and an Exit
// button. A request that fails, or that the server refuses, shows its popup and ends the
// ranking without a board, so the panel behind it is never left waiting. It changes and saves
// nothing; the creator only resumes its battle.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "online/request_screen.h"
#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/screen.h"
#include "ui/text_mc.h"

// The request behind the ranking: the player's identity and best level to grb_lv_rank_v1.php.
class Lv_rank_net_mc : public online::Request_screen {
public:
    Lv_rank_net_mc();
    enum class Outcome { none, ranked, failed };
    Outcome outcome = Outcome::none;
    int32_t rank = 0, player_num = 0;
    static constexpr int32_t time_out = 10;

private:
    void failed(Failure f) override;
    void answered(const plat::Answer_fields& a) override;
};

class Enemy_lv_ranking_mc : public ui::Screen {
public:
    Enemy_lv_ranking_mc();
    void clear_vars() override;

    static constexpr int32_t min_ranked_lv = 10;
    // One dark cover: the request's while it asks, then the board's.
    static constexpr double cover_alpha = 0.8;
    // The lines' tops below lower_y, and the not-ranked text's margin on each side.
    static constexpr double title_dy = 40, first_line_dy = 170, second_line_dy = 240,
                            exit_dy = 420, no_rank_margin = 40;

    std::shared_ptr<plat::Shape> cover;
    std::shared_ptr<plat::Bitmap> board;
    std::shared_ptr<Text_mc> title_text, rank_text, player_num_text, no_rank_text;
    std::shared_ptr<Btn_mc> btn_exit;

private:
    struct Place {
        int32_t rank, player_num;
    };
    // No place: not ranked yet.
    void show_board(std::optional<Place> place);
};
