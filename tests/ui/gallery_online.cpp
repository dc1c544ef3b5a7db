// Gallery exhibits of the online screens: the connecting cover of a request, the privacy
// consent popup and a request's failure popup, each over the menu board it would dim.
#include <memory>
#include <string>

#include "core/lang.h"
#include "gallery.h"
#include "online/darozaz_mc.h"
#include "online/private_policy_mc.h"
#include "tests/support/fake_http.h"
#include "ui/message_free.h"

namespace {

using namespace plat;

const int request = gallery::add({"request", 10, [](Container& cell) {
    gallery::menu_board(cell);
    test_support::install_fake_http();  // the login waits: no answer comes
    auto login = std::make_shared<Darozaz_mc>();
    cell.add_child(login->root());
    gallery::keep(login);
}});

const int consent = gallery::add({"consent", 10, [](Container& cell) {
    gallery::menu_board(cell);
    auto popup = std::make_shared<Private_policy_mc>();
    cell.add_child(popup->root());
    gallery::keep(popup);
}});

const int failure = gallery::add({"request_failure", 10, [](Container& cell) {
    gallery::menu_board(cell);
    auto msg = Message_free::create();
    msg->show_message(Lang::text_database_error);
    cell.add_child(msg);
    gallery::keep(msg);
}});

}  // namespace
