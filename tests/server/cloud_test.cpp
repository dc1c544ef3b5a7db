// Cloud accounts and copies over HTTP on loopback: passwords, lock-out, autosave, field limits.
#include <sqlite3.h>

#include <array>
#include <atomic>
#include <ctime>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "server_fixture.h"

using namespace server_test;

namespace {

// Jobs 1 to 6 go to the first script, 9 and 12 to the download script, and what is left (7, 8, 10,
// 11) falls through to the upload script. A job number added later lands on the upload script too
// unless it gets a line here.
const char* script_of(int job) {
    if (job <= 6) return "grb_cloud_other_v1.php";
    if (job == 9 || job == 12) return "grb_cloud_download_v1.php";
    return "grb_cloud_upload_v1.php";
}

// Plays the game's side of the cloud protocol. The helpers build a form, job() completes it and
// posts it to the script for that job number, and the tests read the answer by field name. Tests
// share nothing but these helpers: each sets up its own accounts and players first, then changes
// server settings such as the clock offset or the blocked player between requests. column() goes
// round HTTP and reads the database file itself.
class Cloud : public ServerTest {
protected:
    // The form is taken by value, so the caller's copy stays as it was and can be sent again.
    // net_job is overwritten, but platform and version are only filled in when absent: download()
    // relies on this to pose as build 10105.
    Posted job(int net_job, Form form) {
        form["net_job"] = std::to_string(net_job);
        form.emplace("now_platform", "1");
        form.emplace("now_version", "10121");
        return post(script_of(net_job), form);
    }
    // Overwrites the three identity fields whatever the form held. A default Identity still puts
    // all three into the form.
    static Form with_identity(Form form, const Identity& id) {
        form["player_no_str_1"] = id.p1;
        form["player_no_str_2"] = id.p2;
        form["player_no_str_3"] = id.p3;
        return form;
    }
    Posted register_account(const Identity& id, const std::string& email, const std::string& password) {
        return job(1, with_identity({{"email", email}, {"password", password}}, id));
    }
    // A log-in without an id names no player, so it tests the password but does not speak for one
    // of the test's identities. Pass an id where the test is about which player may autosave
    // afterwards.
    Posted log_in(const std::string& email, const std::string& password, const Identity& id = {}) {
        // The game sends back the counts it was told; the server must not believe them.
        return job(2, with_identity({{"email", email}, {"password", password}, {"error_times", "0"},
                                     {"error_end_time", "0"}},
                                    id));
    }
    // The tag marks whose upload a stored copy came from: tag "c" gives save_data_3_arr the value
    // "c-eJzz3..", so a later download shows which upload won. The form is returned rather than
    // sent, so that a test can swap a single field before it goes out.
    static Form upload_form(const Identity& id, const std::string& email, const std::string& password,
                            const std::string& tag, int login_times = 3) {
        Form f = with_identity({{"email", email}, {"password", password}}, id);
        f["login_times"] = std::to_string(login_times);
        f["login_times_verify"] = "v" + std::to_string(login_times);
        for (int i = 1; i <= 6; ++i) f["save_data_" + std::to_string(i) + "_arr"] = tag + "-eJzz" + std::to_string(i) + "..";
        return f;
    }
    // Used with job 8, the upload that carries the real password, and job 11, the autosave that
    // normally carries the placeholder instead.
    Posted upload(int net_job, const Identity& id, const std::string& email, const std::string& password,
                  const std::string& tag) {
        return job(net_job, upload_form(id, email, password, tag));
    }
    // Sends no identity: email and password alone must be enough to fetch a copy. The version goes
    // into the form here, so job() leaves it alone.
    Posted download(const std::string& email, const std::string& password, const std::string& version = "10121") {
        return job(9, {{"email", email}, {"password", password}, {"now_version", version}});
    }
    // Returns the first column of each row, each followed by a newline: rows a and b give
    // "a\nb\n", and no rows give an empty string. Callers compare against that trailing newline.
    std::string column(const std::string& sql) {
        sqlite3* db = nullptr;
        // A read-only connection of its own cannot disturb the server's data, and it fails on a
        // missing file instead of creating an empty one.
        EXPECT_EQ(sqlite3_open_v2(db_path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        std::string out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "\n";
        // The statement has to go first, since sqlite3_close refuses to close a connection that
        // still has an open statement.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }
};

}  // namespace

TEST_F(Cloud, RegisterThenLogIn) {
    Identity id = new_player();
    Posted r = register_account(id, "ann@example.com", "secret12");
    EXPECT_EQ(r["version_new_yn"], "true");
    EXPECT_EQ(r["black_stat"], "0");
    EXPECT_EQ(r["same_email_yn"], "false");
    // The second address differs only in case, and comes from another player with another
    // password, yet it counts as the same account.
    EXPECT_EQ(register_account(new_player(), "ANN@example.com", "other")["same_email_yn"], "true");

    Posted in = log_in("ann@example.com", "secret12");
    EXPECT_EQ(in["same_email_yn"], "true");
    EXPECT_EQ(in["can_enter_passwd_yn"], "true");
    EXPECT_EQ(in["same_password_yn"], "true");
    EXPECT_EQ(in["error_times"], "0");
    // An unknown address and a wrong password are told apart: the first fails same_email_yn, the
    // second same_password_yn.
    EXPECT_EQ(log_in("nobody@example.com", "secret12")["same_email_yn"], "false");
    EXPECT_EQ(log_in("ann@example.com", "secret1")["same_password_yn"], "false");

    // Registration needs a real identity, an address and a password that is not the placeholder.
    const std::tuple<Identity, const char*, const char*> refused[] = {
        {{}, "bob@example.com", "pw"},
        {{std::string(32, '1'), id.p2, id.p3}, "bob@example.com", "pw"},
        {id, "", "pw"},
        {id, "bob@example.com", ""},
        {id, "bob@example.com", "0"},
        {id, "bob\n@example.com", "pw"},
    };
    // black_stat "1" is the refusal here, where the successful registration above answered "0".
    // The second entry has two genuine identity parts and one invented, so a partial match must
    // not do.
    for (const auto& [who, email, password] : refused)
        EXPECT_EQ(register_account(who, email, password)["black_stat"], "1") << email << " / " << password;
    set("blocked", id.p3);
    // This is the same identity that registered at the start; only the block makes the difference.
    EXPECT_EQ(register_account(id, "bob@example.com", "pw")["black_stat"], "1");
    // One log-in covers all the refusals above: had one of them stored the address in spite of its
    // answer, it would be found here.
    EXPECT_EQ(log_in("bob@example.com", "pw")["same_email_yn"], "false");
}

// Quotes, a statement end and a comment mark would break out of SQL text put together by hand,
// while % and _ would act as wildcards in a LIKE comparison. The address has to pass through
// registration, log-in and lookup as plain text.
TEST_F(Cloud, SqlMetacharactersAreStoredLiterally) {
    Identity id = new_player();
    const std::string email = "x'); DROP TABLE accounts; --\"%_*@example.com";
    const std::string password = "p'\";--%";
    EXPECT_EQ(register_account(id, email, password)["same_email_yn"], "false");
    EXPECT_EQ(log_in(email, password)["same_password_yn"], "true");
    // Neither a LIKE pattern nor a prefix finds it.
    EXPECT_EQ(log_in("x'); DROP TABLE accounts; --\"%%@example.com", password)["same_email_yn"], "false");
    EXPECT_EQ(log_in("%", password)["same_email_yn"], "false");
    // One row, equal to the address character for character, shows that the table still stands and
    // that nothing was escaped into the stored value.
    EXPECT_EQ(column("SELECT email FROM accounts"), email + "\n");
    // A further registration proves that the table still takes new rows, not just that it can be
    // read.
    EXPECT_EQ(register_account(id, "second@example.com", "pw")["same_email_yn"], "false");
}

// Two accounts get the same password on purpose: equal hashes would mean that no salt, or a shared
// one, went into them.
TEST_F(Cloud, StoredPasswordsAreSaltedHashesNotTheClearText) {
    const std::string password = "Clear-Text-Pw";
    register_account(new_player(), "one@example.com", password);
    register_account(new_player(), "two@example.com", password);
    std::string hashes = column("SELECT password_hash FROM accounts ORDER BY id");
    auto nl = hashes.find('\n');
    // The text holds two lines, each ending in a newline. With "ab\ncd\n" the size is 6 and nl is
    // 2, so second starts at 3 and takes 6 - 2 - 2 = 2 characters, "cd", without its newline.
    std::string first = hashes.substr(0, nl), second = hashes.substr(nl + 1, hashes.size() - nl - 2);
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(first.rfind("$argon2id$", 0), 0u) << first;
    EXPECT_NE(first, second);  // salted
    // With a write-ahead log, recent commits may not have reached the main file yet, so both files
    // are searched. A file that does not exist reads as empty and passes.
    for (const char* suffix : {"", "-wal"}) {
        std::ifstream in(db_path_.string() + suffix, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes.find(password), std::string::npos) << suffix;
    }
}

// log_in() reports zero errors on every call, so a rising count in the answers can only be the
// server's own. The test goes through three stages: three wrong tries, the locked time, and the
// first second after it.
TEST_F(Cloud, LockOutIsCountedByTheServerWhateverTheGameSends) {
    Identity id = new_player();
    register_account(id, "lock@example.com", "right-pw");
    int64_t now = std::time(nullptr);
    // Each try is still let in and answered with its own number; the third is the one that sets
    // the end of the lock.
    for (int wrong = 1; wrong <= 3; ++wrong) {
        Posted a = log_in("lock@example.com", "wrong-pw");
        EXPECT_EQ(a["can_enter_passwd_yn"], "true");
        EXPECT_EQ(a["same_password_yn"], "false");
        EXPECT_EQ(a["error_times"], std::to_string(wrong));
        if (wrong < 3) {
            EXPECT_EQ(a["error_end_time"], "0");
        } else {
            // The lock lasts 900 seconds from the third wrong try. now was read before the first
            // one, so the true end can only be a little later than now + 900.
            EXPECT_NEAR(std::stoll(a["error_end_time"]), now + 900, 60);  // room for a busy machine
        }
    }
    // Even the right password gets same_password_yn "false" while the lock holds, so the answer
    // gives no hint that it was right. can_enter_passwd_yn is what tells a lock from a wrong
    // password.
    Posted locked = log_in("lock@example.com", "right-pw");
    EXPECT_EQ(locked["can_enter_passwd_yn"], "false");
    EXPECT_EQ(locked["same_password_yn"], "false");
    // Every other job that tests the password is locked too, and says it is, as the log-in does.
    const Form right{{"email", "lock@example.com"}, {"password", "right-pw"}};
    const Form change{{"email", "lock@example.com"}, {"old_email", "lock@example.com"}, {"old_password", "right-pw"},
                      {"password", "new-pw"}};
    // Jobs 4 and 6 are missing because they test old_password, and 8 because it needs a whole
    // copy; they follow below with forms of their own. Job 11 is left out, as an autosave with the
    // placeholder tests no password.
    for (int j : {3, 5, 7, 9, 10, 12}) {
        Posted a = job(j, right);
        EXPECT_EQ(a["same_password_yn"], "false") << j;
        EXPECT_EQ(a["can_enter_passwd_yn"], "false") << j;
    }
    for (int j : {4, 6}) EXPECT_EQ(job(j, change)["can_enter_passwd_yn"], "false") << j;
    Posted up = upload(8, id, "lock@example.com", "right-pw", "a");
    EXPECT_EQ(up["can_ok_yn"], "false");
    EXPECT_EQ(up["can_enter_passwd_yn"], "false");
    // A wrong password gets the same lock answer as the right ones above.
    EXPECT_EQ(job(3, {{"email", "lock@example.com"}, {"password", "wrong-pw"}})["can_enter_passwd_yn"], "false");

    set("clock_offset", "901");
    // The offset of 901 puts the server one second past the 900 of the lock, without the test
    // having to wait.
    Posted after = log_in("lock@example.com", "right-pw");
    EXPECT_EQ(after["same_password_yn"], "true");
    EXPECT_EQ(after["error_times"], "0");
    // The count restarts at 1, not 4, because the successful log-in before it cleared the old
    // tries.
    EXPECT_EQ(log_in("lock@example.com", "wrong-pw")["error_times"], "1");  // a fresh count
}

// If the server read the count, tested the password and wrote the count back as separate steps,
// several guesses could all see a count below three. Eight at once must still yield no more than
// three that were really tested.
TEST_F(Cloud, ParallelGuessesGetNoMoreTriesThanSequentialOnes) {
    register_account(new_player(), "race@example.com", "right-pw");
    // Incremented from all the threads, hence atomic.
    std::atomic<int> tried{0};
    std::vector<std::thread> guessers;
    for (int i = 0; i < 8; ++i)
        guessers.emplace_back([&, i] {
            // A client for each thread lets the requests overlap; taking turns on one connection
            // would not test the race.
            httplib::Client c("127.0.0.1", port_);
            Form f{{"net_job", "2"}, {"email", "race@example.com"}, {"password", "guess-" + std::to_string(i)},
                   {"now_version", "10121"}, {"error_times", "0"}, {"error_end_time", "0"}};
            auto res = c.Post("/grb_cloud_other_v1.php?a=9", encode(f), "application/x-www-form-urlencoded");
            // can_enter_passwd_yn "true" means that this guess was tested and not turned away by
            // the lock. A request that got no answer is not counted.
            if (res && decode_answer(res->body)["can_enter_passwd_yn"] == "true") ++tried;
        });
    // The threads hold references to tried and to the fixture, so they must end before the count
    // is read and before this scope is left.
    for (auto& g : guessers) g.join();
    EXPECT_LE(tried.load(), 3);
    // An upper limit alone would also be met if no request had arrived. The lock on the right
    // password proves that enough guesses were counted.
    EXPECT_EQ(log_in("race@example.com", "right-pw")["can_enter_passwd_yn"], "false");
}

// The lock must not be avoidable by guessing through another job. Each job gets an account of its
// own, since a lock left by the job before would hide one that does not count.
TEST_F(Cloud, EveryJobThatTestsAPasswordCountsTowardTheLock) {
    Identity id = new_player();
    int n = 0;
    // Job 1 is absent because it creates an account and has no stored password to test.
    for (int j : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        std::string email = "job" + std::to_string(++n) + "@example.com";
        register_account(id, email, "right-pw");
        for (int i = 0; i < 3; ++i) {
            // The wrong password has to sit in the field the job really tests: old_password for 4
            // and 6, password for the rest. Job 11 is sent "wrong-pw" instead of the placeholder,
            // and is then expected to count as a try like any other.
            if (j == 8 || j == 11) upload(j, id, email, "wrong-pw", "x");
            else if (j == 4) job(4, {{"old_email", email}, {"email", "new" + email}, {"old_password", "wrong-pw"}, {"password", "np"}});
            else if (j == 6) job(6, {{"email", email}, {"old_password", "wrong-pw"}, {"password", "np"}});
            else job(j, {{"email", email}, {"password", "wrong-pw"}});
        }
        // Only three counted tries can cause this answer, because the password given here is the
        // right one.
        EXPECT_EQ(log_in(email, "right-pw")["can_enter_passwd_yn"], "false") << "job " << j;
    }
}

// The placeholder stands in for a password in job 11 alone. The other jobs that test a password
// must treat it as a wrong one, even when the request comes from the player who owns the copy.
TEST_F(Cloud, AutosavePlaceholderIsRefusedOutsideTheAutosave) {
    Identity id = new_player();
    const std::string ph = std::string(glorb::server::kAutosavePlaceholder);
    struct Case {
        int net_job;
        const char* verdict;  // the answer field that says whether the password passed
        const char* passed;
    };
    // The fields differ because the jobs report success differently: job 4 answers same_email_yn
    // "false" when the address was changed, job 6 answers "true" when the password was. Job 11 is
    // missing, being the one place where the placeholder counts.
    const Case cases[] = {{2, "same_password_yn", "true"}, {3, "same_password_yn", "true"},
                          {4, "same_email_yn", "false"},   {5, "same_password_yn", "true"},
                          {6, "same_email_yn", "true"},    {7, "same_password_yn", "true"},
                          {8, "same_password_yn", "true"}, {9, "same_password_yn", "true"},
                          {10, "same_password_yn", "true"}, {12, "same_password_yn", "true"}};
    int n = 0;
    for (const auto& c : cases) {
        // Each job on an account of its own whose copy came from this very identity.
        std::string email = "ph" + std::to_string(++n) + "@example.com";
        register_account(id, email, "right-pw");
        // Without this copy a refusal could be put down to the identity having nothing stored. The
        // upload must work for the case to mean anything, hence the ASSERT.
        ASSERT_EQ(upload(8, id, email, "right-pw", "real")["can_ok_yn"], "true");
        // One form serves all the jobs: it has the copy for 8, old_email and old_password for 4
        // and 6, and password for the others.
        Form f = upload_form(id, email, ph, "ph");
        f["old_email"] = email;
        f["old_password"] = ph;
        f["email"] = c.net_job == 4 ? "moved" + email : email;
        // Jobs 4 and 6 get an ordinary new password, so that only the placeholder in old_password
        // can be the cause of the refusal.
        f["password"] = c.net_job == 4 || c.net_job == 6 ? "new-pw" : ph;
        EXPECT_NE(job(c.net_job, f)[c.verdict], c.passed) << "job " << c.net_job;
        // The real password still opens the old address, so the refused job changed neither of
        // them.
        EXPECT_EQ(log_in(email, "right-pw")["same_password_yn"], "true") << "job " << c.net_job;
    }
    // The placeholder never becomes a password either, and tries with it count as wrong ones.
    EXPECT_EQ(job(6, {{"email", "ph1@example.com"}, {"old_password", "right-pw"}, {"password", ph}})["same_email_yn"], "false");
    // Three tries in a row with the placeholder lock the account just as three wrong passwords do.
    for (int i = 0; i < 3; ++i) log_in("ph1@example.com", ph);
    EXPECT_EQ(log_in("ph1@example.com", "right-pw")["can_enter_passwd_yn"], "false");
    // The autosave from the copy's own identity goes through, locked or not: it tests no password.
    Posted autosave = upload(11, id, "ph1@example.com", ph, "auto");
    // The account is locked at this moment by the three tries above, yet the autosave is stored.
    EXPECT_EQ(autosave["same_password_yn"], "true");
    EXPECT_EQ(autosave["can_ok_yn"], "true");
    set("clock_offset", "1000");
    // The clock had to pass the 900 seconds of the lock first, because a download does test the
    // password.
    EXPECT_EQ(download("ph1@example.com", "right-pw")["save_data_1_arr"], "auto-eJzz1..");
}

// An autosave is accepted for its player, not for a password, so the test follows which players
// hold that right: who has it at the start, who gains it by giving the right password, and who
// never gets it.
TEST_F(Cloud, AutosaveFromAForeignIdentityIsRefused) {
    Identity owner = new_player(), other = new_player();
    const std::string ph = std::string(glorb::server::kAutosavePlaceholder);
    register_account(owner, "own@example.com", "right-pw");
    // Before any copy the registering identity may autosave.
    EXPECT_EQ(upload(11, owner, "own@example.com", ph, "first")["can_ok_yn"], "true");
    Posted foreign = upload(11, other, "own@example.com", ph, "evil");
    EXPECT_EQ(foreign["same_password_yn"], "false");
    EXPECT_EQ(foreign["can_ok_yn"], "false");
    // The first two mix parts of both players around the owner's third part, and the last is
    // empty. The right depends on all three parts belonging together, not on the last one alone.
    const Identity fakes[] = {{other.p1, other.p2, owner.p3}, {owner.p1, other.p2, owner.p3}, {}};
    for (const auto& f : fakes) EXPECT_EQ(upload(11, f, "own@example.com", ph, "evil")["can_ok_yn"], "false") << f.p3;
    // The first copy is intact. That the download works at all also shows that refused autosaves
    // are not password tries: four in a row came before it, and three would have locked the
    // account.
    EXPECT_EQ(download("own@example.com", "right-pw")["save_data_6_arr"], "first-eJzz6..");

    // An upload with the password hands the copy to the uploader; the registering player gave
    // the password too and keeps its autosave until the password changes.
    EXPECT_EQ(upload(8, other, "own@example.com", "right-pw", "moved")["can_ok_yn"], "true");
    EXPECT_EQ(upload(11, other, "own@example.com", ph, "auto")["can_ok_yn"], "true");
    Posted d = download("own@example.com", "right-pw");
    // The copy carries the identity of its last uploader, no longer that of the player who
    // registered.
    EXPECT_EQ(d["player_no_str_3"], other.p3);
    EXPECT_EQ(d["save_data_1_arr"], "auto-eJzz1..");
    // Two players may autosave to one account at the same time, and owner is accepted although the
    // copy is other's now.
    EXPECT_EQ(upload(11, owner, "own@example.com", ph, "late")["can_ok_yn"], "true");

    // A game that logs in, or tests the password to switch the autosave on, keeps its own player
    // and autosaves from then on; a wrong password or another account's lets nothing in.
    Identity logged = new_player(), switched = new_player(), guessed = new_player(), elsewhere = new_player();
    register_account(new_player(), "else@example.com", "else-pw");
    // Job 10 carries the player's identity here, as the right to autosave is recorded for that
    // player.
    const auto switch_on = [&](const std::string& password, const Identity& id) {
        return job(10, with_identity({{"email", "own@example.com"}, {"password", password}}, id));
    };
    // This wrong try and the next make two, one short of the lock, so the right passwords further
    // down are still tested.
    EXPECT_EQ(log_in("own@example.com", "wrong-pw", guessed)["same_password_yn"], "false");
    EXPECT_EQ(switch_on("wrong-pw", guessed)["same_password_yn"], "false");
    // elsewhere gives a correct password, but for a different account, which must not count for
    // this one.
    EXPECT_EQ(log_in("else@example.com", "else-pw", elsewhere)["same_password_yn"], "true");
    for (const auto& f : {guessed, elsewhere}) {
        Posted refused = upload(11, f, "own@example.com", ph, "evil");
        EXPECT_EQ(refused["same_password_yn"], "false") << f.p3;
        EXPECT_EQ(refused["can_ok_yn"], "false") << f.p3;
    }
    EXPECT_EQ(log_in("own@example.com", "right-pw", logged)["same_password_yn"], "true");
    EXPECT_EQ(switch_on("right-pw", switched)["same_password_yn"], "true");
    for (const auto& f : {logged, switched})
        EXPECT_EQ(upload(11, f, "own@example.com", ph, "mine")["can_ok_yn"], "true") << f.p3;
    // switched autosaved last in the loop above, so the copy is now its own.
    EXPECT_EQ(download("own@example.com", "right-pw")["player_no_str_3"], switched.p3) << "the copy goes with its game";
    EXPECT_EQ(upload(11, logged, "else@example.com", ph, "evil")["can_ok_yn"], "false") << "one account only";
}

// Runs the same story for both jobs that set a new password: job 4, which moves the address as
// well, and job 6, which keeps it. Players who proved the old password lose the autosave; the one
// who made the change, and those who log in with the new password, have it.
TEST_F(Cloud, AChangeOfPasswordTakesTheAutosaveFromEveryGameButTheOneThatMadeIt) {
    const std::string ph = std::string(glorb::server::kAutosavePlaceholder);
    for (int change_job : {4, 6}) {
        SCOPED_TRACE("job " + std::to_string(change_job));
        const std::string email = "chg" + std::to_string(change_job) + "@example.com";
        const std::string now_at = change_job == 4 ? "moved-" + email : email;
        // Returns whether the change went through, which hides that the two jobs give
        // same_email_yn opposite meanings on success.
        const auto change = [&](const std::string& old_password, const Identity& id) {
            Form f = with_identity({{"email", now_at}, {"old_password", old_password}, {"password", "new-pw"}}, id);
            if (change_job == 4) f["old_email"] = email;
            else f["email"] = email;
            return job(change_job, f)["same_email_yn"] == (change_job == 4 ? "false" : "true");
        };
        // A thief that learned the password logs in; another uploads and so holds the copy.
        Identity victim = new_player(), thief = new_player(), holder = new_player(), later = new_player();
        register_account(victim, email, "old-pw");
        ASSERT_EQ(log_in(email, "old-pw", thief)["same_password_yn"], "true");
        ASSERT_EQ(upload(8, holder, email, "old-pw", "holder")["can_ok_yn"], "true");
        EXPECT_FALSE(change("wrong-pw", victim));
        // Checked between the refused and the accepted change, so that the loss of the right below
        // can be laid to the accepted one alone.
        EXPECT_EQ(upload(11, thief, email, ph, "thief")["can_ok_yn"], "true") << "a refused change takes nothing";
        ASSERT_TRUE(change("old-pw", victim));
        // later must log in after the change, with the new password; that is the only thing that
        // gives it the right.
        ASSERT_EQ(log_in(now_at, "new-pw", later)["same_password_yn"], "true");
        struct Case {
            const char* who;
            Identity id;
            const char* accepted;
        };
        const Case cases[] = {
            {"logged in before the change", thief, "false"},
            {"held the copy before the change", holder, "false"},
            {"made the change", victim, "true"},
            {"logged in with the new password", later, "true"},
        };
        for (const auto& c : cases) {
            Posted a = upload(11, c.id, now_at, ph, c.who);
            EXPECT_EQ(a["same_password_yn"], c.accepted) << c.who;
            EXPECT_EQ(a["can_ok_yn"], c.accepted) << c.who;
        }
        // The cases run in order and later comes last among the accepted ones, so the copy ends up
        // as its own.
        EXPECT_EQ(download(now_at, "new-pw")["player_no_str_3"], later.p3);
    }
}

// Builds a database, removes the autosave list from it by hand, and opens it twice: the first
// opening must restore the right of the copy's player, the second must not bring it back once the
// password has been changed.
TEST(CloudStore, ADatabaseFromBeforeTheAutosaveListKeepsEachCopysPlayerAutosavingTillAChange) {
    const auto path = fresh_db_path("old");
    std::optional<int64_t> account;
    {
        // The block ends the store's life, and with it its hold on the file, before the schema is
        // altered below.
        glorb::server::Store store;
        // open() gives back an optional that is empty on success; a value in it means failure.
        ASSERT_FALSE(store.open(path.string()).has_value());
        account = store.insert_account("old@example.com", "hash", 77);
        ASSERT_TRUE(account);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The trigger goes along with the table it serves, leaving the account row in place but no
    // record of who may autosave.
    EXPECT_EQ(sqlite3_exec(db, "DROP TRIGGER autosavers_follow_password; DROP TABLE autosavers;", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The same file is opened in both rounds. In the first, player 77 has the right again and the
    // round ends with a change of password; in the second, opening the file must not grant it
    // anew.
    for (bool changed : {false, true}) {
        glorb::server::Store store;
        ASSERT_FALSE(store.open(path.string()).has_value());
        EXPECT_EQ(store.may_autosave(*account, 77), !changed) << changed;
        // Player 78 never had to do with this account, so restoring the list must not open it to
        // everybody.
        EXPECT_FALSE(store.may_autosave(*account, 78));
        if (!changed) {
            ASSERT_TRUE(store.change_login(*account, "old@example.com", "hash-2"));
        }
    }
    remove_db(path);
}

// Follows one copy through its life: nothing stored, uploaded, downloaded, shown in the time
// request, refused to an older build, and refused for a blocked player.
TEST_F(Cloud, CopyRoundTripsWithItsIdentity) {
    Identity id = new_player();
    // Reported before the upload, which carries only 4, so that the two counts can be told apart
    // in the download.
    report_login_times(id, 9);
    register_account(id, "copy@example.com", "pw");
    // An account without a copy is not an error: the password passes and only have_data_yn and
    // can_ok_yn say no.
    Posted none = download("copy@example.com", "pw");
    EXPECT_EQ(none["same_password_yn"], "true");
    EXPECT_EQ(none["have_data_yn"], "false");
    // Nothing stored is not "come back later": a page that skips have_data_yn must not say so.
    EXPECT_EQ(none["can_download_yn"], "true");
    EXPECT_EQ(none["can_ok_yn"], "false");
    EXPECT_FALSE(none.has("save_data_1_arr"));

    int64_t now = std::time(nullptr);
    Posted up = job(8, upload_form(id, "copy@example.com", "pw", "c", 4));
    EXPECT_EQ(up["black_stat"], "0");
    EXPECT_EQ(up["same_password_yn"], "true");
    EXPECT_EQ(up["can_ok_yn"], "true");
    EXPECT_NEAR(std::stoll(up["upload_time"]), now, 60);

    Posted d = download("copy@example.com", "pw");
    for (const char* f : {"same_password_yn", "have_data_yn", "can_download_yn", "can_ok_yn"}) EXPECT_EQ(d[f], "true") << f;
    EXPECT_EQ(d["save_new_yn"], "false");
    EXPECT_EQ(d["black_yn"], "false");
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(d["save_data_" + std::to_string(i) + "_arr"], "c-eJzz" + std::to_string(i) + "..");
    EXPECT_EQ(d["player_no_str_1"], id.p1);
    EXPECT_EQ(d["player_no_str_2"], id.p2);
    EXPECT_EQ(d["player_no_str_3"], id.p3);
    // The larger of the two counts comes back: 9 as reported for the player, not the 4 in the
    // upload.
    EXPECT_EQ(d["login_times"], "9");  // the identity's best count, so the next login is not refused
    EXPECT_NEAR(std::stoll(d["download_time"]), now, 60);

    Posted t = post("grb_test_time_net_v1.php", {{"get_type", "3"}, {"email", "copy@example.com"}});
    // The time request answers 28800 seconds more than the job did: an upload_time of 1000 would
    // show as 29800. It needs only the address, not the password.
    EXPECT_EQ(std::stoll(t["last_u_time"]), std::stoll(up["upload_time"]) + 28800);
    EXPECT_EQ(std::stoll(t["last_d_time"]), std::stoll(d["download_time"]) + 28800);
    // An address without an account gets zeros in both fields.
    Posted never = post("grb_test_time_net_v1.php", {{"get_type", "3"}, {"email", "nobody@example.com"}});
    EXPECT_EQ(never["last_u_time"], "0");
    EXPECT_EQ(never["last_d_time"], "0");

    // The copy was uploaded as build 10121 and is asked for as 10105. save_new_yn tells the game
    // that the copy is newer than itself, and the data is held back.
    Posted older_build = download("copy@example.com", "pw", "10105");
    EXPECT_EQ(older_build["save_new_yn"], "true");
    EXPECT_EQ(older_build["can_ok_yn"], "false");
    EXPECT_FALSE(older_build.has("save_data_1_arr"));
    set("blocked", id.p3);
    // The request names no player, so the block is found through the identity stored with the
    // copy.
    EXPECT_EQ(download("copy@example.com", "pw")["black_yn"], "true");
    EXPECT_EQ(upload(8, id, "copy@example.com", "pw", "b")["black_stat"], "1");
}

// Uploads and downloads each keep a wait of their own, counted from the last one that succeeded.
// The very first of either kind is free.
TEST_F(Cloud, WaitBetweenUploadsAndDownloads) {
    Identity id = new_player();
    register_account(id, "wait@example.com", "pw");
    set("cloud_wait", "3600");
    // Job 7 only asks whether an upload would be allowed. It stores nothing, so asking does not
    // start the wait.
    auto can_upload = [&] { return job(7, {{"email", "wait@example.com"}, {"password", "pw"}})["can_upload_yn"]; };
    EXPECT_EQ(can_upload(), "true");
    Posted first_up = upload(8, id, "wait@example.com", "pw", "a");
    EXPECT_EQ(first_up["can_ok_yn"], "true");
    EXPECT_EQ(can_upload(), "false");
    EXPECT_EQ(upload(8, id, "wait@example.com", "pw", "b")["can_ok_yn"], "false");
    // The upload just made does not hold back the first download.
    Posted first_down = download("wait@example.com", "pw");
    EXPECT_EQ(first_down["can_ok_yn"], "true");
    EXPECT_EQ(download("wait@example.com", "pw")["can_download_yn"], "false");
    set("clock_offset", "3601");
    EXPECT_EQ(can_upload(), "true");
    EXPECT_EQ(download("wait@example.com", "pw")["can_download_yn"], "true");
}

// At exactly the wait after the last upload, the test before an upload and the upload itself
// both allow it; so does a download at exactly the wait after the last one. The server's clock
// runs on by itself: a try whose request fell in the next second is made again from there.
TEST_F(Cloud, TheWaitEndsAtExactlyItsLength) {
    Identity id = new_player();
    register_account(id, "edge@example.com", "pw");
    const int64_t wait = 3600;
    set("cloud_wait", std::to_string(wait));
    // The setting is an offset, so the target time is turned into its distance from the real
    // clock: with the real time at 1000 and a target of 4600 it becomes 3600. From then on the
    // server's time moves forward as usual.
    auto server_clock_at = [&](int64_t t) { set("clock_offset", std::to_string(t - std::time(nullptr))); };

    Posted up = upload(8, id, "edge@example.com", "pw", "a");
    ASSERT_EQ(up["can_ok_yn"], "true");
    int64_t last = std::stoll(up["upload_time"]);
    bool exact = false;
    // Five attempts keep a busy machine from failing the test by chance, while the loop still
    // ends.
    for (int attempt = 0; attempt < 5 && !exact; ++attempt) {
        server_clock_at(last + wait);
        std::string test = job(7, {{"email", "edge@example.com"}, {"password", "pw"}})["can_upload_yn"];
        up = upload(8, id, "edge@example.com", "pw", "b");
        // The upload was accepted but a second too late, so it proves nothing about the exact
        // mark. It has also become the last upload, so the next attempt must count the wait from
        // it.
        if (up["can_ok_yn"] == "true" && std::stoll(up["upload_time"]) > last + wait) {
            last = std::stoll(up["upload_time"]);
            continue;
        }
        // A refused upload arrives here too and fails the checks below; only a late success is
        // tried again.
        exact = true;
        EXPECT_EQ(test, "true");
        EXPECT_EQ(up["can_ok_yn"], "true");
        EXPECT_EQ(up["upload_time"], std::to_string(last + wait));
    }
    // Fails if all five attempts slipped into a later second, so the test cannot pass without
    // having hit the mark.
    EXPECT_TRUE(exact);

    Posted down = download("edge@example.com", "pw");
    ASSERT_EQ(down["can_ok_yn"], "true");
    last = std::stoll(down["download_time"]);
    exact = false;
    for (int attempt = 0; attempt < 5 && !exact; ++attempt) {
        // Both sides of the limit are tested: one second before it a download must be refused, and
        // on it one must succeed.
        server_clock_at(last + wait - 1);
        down = download("edge@example.com", "pw");
        if (down["can_ok_yn"] == "true") {  // the second ran past the last one before the mark
            last = std::stoll(down["download_time"]);
            continue;
        }
        EXPECT_EQ(down["can_download_yn"], "false");
        // The refused download just before must not have started a new wait, otherwise this one
        // would be refused as well.
        server_clock_at(last + wait);
        down = download("edge@example.com", "pw");
        if (down["can_ok_yn"] == "true" && std::stoll(down["download_time"]) > last + wait) {
            last = std::stoll(down["download_time"]);
            continue;
        }
        exact = true;
        EXPECT_EQ(down["can_download_yn"], "true");
        EXPECT_EQ(down["can_ok_yn"], "true");
    }
    EXPECT_TRUE(exact);
}

// The order carries the test: the refusals come first and are shown to leave the account alone,
// then the address changes, and the password is changed last on the new address.
TEST_F(Cloud, ChangeOfEmailAndPasswordNeedsTheOldPassword) {
    Identity id = new_player();
    register_account(id, "old@example.com", "pw-1");
    register_account(id, "taken@example.com", "pw-x");
    // Job 4 always asks for "pw-2" here, and answers same_email_yn "true" when the change was
    // refused.
    auto change_email = [&](const std::string& old_pw, const std::string& new_email) {
        return job(4, {{"old_email", "old@example.com"}, {"email", new_email}, {"old_password", old_pw}, {"password", "pw-2"}});
    };
    EXPECT_EQ(change_email("wrong", "new@example.com")["same_email_yn"], "true");
    // The old password is right this time; the refusal comes from the new address being in use.
    EXPECT_EQ(change_email("pw-1", "taken@example.com")["same_email_yn"], "true");
    EXPECT_EQ(log_in("old@example.com", "pw-1")["same_password_yn"], "true");
    EXPECT_EQ(change_email("pw-1", "new@example.com")["same_email_yn"], "false");
    EXPECT_EQ(log_in("old@example.com", "pw-1")["same_email_yn"], "false");
    // Job 4 replaced both address and password in one step.
    EXPECT_EQ(log_in("new@example.com", "pw-2")["same_password_yn"], "true");

    auto change_password = [&](const std::string& old_pw) {
        return job(6, {{"email", "new@example.com"}, {"old_password", old_pw}, {"password", "pw-3"}});
    };
    // "pw-1" was valid until job 4 replaced it, so a replaced password must not open the way to
    // the next change.
    EXPECT_EQ(change_password("pw-1")["same_email_yn"], "false");
    EXPECT_EQ(change_password("pw-2")["same_email_yn"], "true");
    EXPECT_EQ(log_in("new@example.com", "pw-2")["same_password_yn"], "false");
    EXPECT_EQ(log_in("new@example.com", "pw-3")["same_password_yn"], "true");
}

TEST_F(Cloud, OutdatedGameIsToldBeforeAnyPasswordIsTried) {
    Identity id = new_player();
    register_account(id, "v@example.com", "pw");
    set("min_version", "10200");
    // Four wrong passwords are one more than the lock allows. With min_version above the 10121
    // that job() sends, none of them may be tested.
    for (int i = 0; i < 4; ++i) {
        Posted a = job(2, {{"email", "v@example.com"}, {"password", "wrong"}});
        EXPECT_EQ(a["version_new_yn"], "false");
        EXPECT_FALSE(a.has("same_password_yn"));
    }
    set("min_version", "0");
    // The account is not locked, so none of the four was counted.
    EXPECT_EQ(log_in("v@example.com", "pw")["same_password_yn"], "true");
}

// The size checks have to come before the password test: a malformed request is answered with
// status 400 and leaves the account's count alone.
TEST_F(Cloud, OversizedFieldsAreRefusedWithoutCountingATry) {
    Identity id = new_player();
    register_account(id, "big@example.com", "pw");
    const std::string two_mib(2 * 1024 * 1024, 'A');
    struct Case {
        const char* what;
        int net_job;
        Form form;
    };
    Form too_many{{"email", "big@example.com"}, {"password", "x"}};
    // With email, password and the three fields that job() adds, this makes 45 fields, each
    // harmless in its own right.
    for (int i = 0; i < 40; ++i) too_many["f" + std::to_string(i)] = "1";
    // The password is wrong on purpose, so that a try would be counted if the size were checked
    // too late.
    Form big_array = upload_form(id, "big@example.com", "x", "t");
    big_array["save_data_3_arr"] = two_mib + "A";
    Form fits = upload_form(id, "big@example.com", "pw", "t");
    // Exactly 2 MiB, one byte less than the array above: it must be accepted, which fixes the
    // limit from both sides.
    fits["save_data_3_arr"] = two_mib;
    const Case cases[] = {
        {"e-mail", 2, {{"email", std::string(201, 'e')}, {"password", "x"}}},
        {"password", 2, {{"email", "big@example.com"}, {"password", std::string(65, 'p')}}},
        {"old password", 6, {{"email", "big@example.com"}, {"old_password", std::string(65, 'p')}, {"password", "x"}}},
        {"identity", 1, {{"email", "z@example.com"}, {"password", "x"}, {"player_no_str_1", std::string(257, 'a')}}},
        {"unknown field", 2, {{"email", "big@example.com"}, {"password", "x"}, {"junk", std::string(257, 'j')}}},
        {"field name", 2, {{"email", "big@example.com"}, {"password", "x"}, {std::string(65, 'n'), "1"}}},
        {"field count", 2, too_many},
        {"cloud array", 8, big_array},
    };
    for (const auto& c : cases) EXPECT_EQ(job(c.net_job, c.form).status, 400) << c.what;
    // Six of the refused requests name this address, twice as many as the lock needs. Had they
    // been counted, the right password would meet a locked account here.
    EXPECT_EQ(log_in("big@example.com", "pw")["error_times"], "0");
    EXPECT_EQ(job(8, fits)["can_ok_yn"], "true");
    EXPECT_TRUE(download("big@example.com", "pw")["save_data_3_arr"] == two_mib);  // not printed: 2 MiB

    // One byte over the limit for the whole body, which is answered with 413 rather than the 400
    // for a single field.
    auto huge = client_->Post("/grb_cloud_upload_v1.php", std::string(glorb::server::Service::max_body() + 1, 'a'),
                              "application/x-www-form-urlencoded");
    // The server has to answer properly and not just drop the connection; the status is read only
    // after that is certain.
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);
}

namespace {

// The field names of an answer in the order sent.
std::vector<std::string> names_of(const std::string& body) {
    std::vector<std::string> names;
    // Takes one pair per round. For "a=1&b=2" the first & is at 3, so the pair is "a=1", the name
    // "a" and the next start 4; the last pair has no & and ends the loop. A pair without = counts
    // as a name as a whole, and an empty body gives no names.
    for (size_t at = 0; at < body.size();) {
        size_t amp = body.find('&', at);
        std::string pair = body.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
        names.push_back(pair.substr(0, pair.find('=')));
        at = amp == std::string::npos ? body.size() : amp + 1;
    }
    return names;
}

}  // namespace

// Compares the complete list of names in order, so a field that is added, dropped or moved fails
// as well, not only a wrong value.
TEST_F(Cloud, EachJobAnswersTheFieldsTheGameReads) {
    Identity id = new_player();
    const std::string ph = std::string(glorb::server::kAutosavePlaceholder);
    register_account(id, "f@example.com", "pw");
    ASSERT_EQ(upload(8, id, "f@example.com", "pw", "c")["can_ok_yn"], "true");
    register_account(id, "g@example.com", "pw");
    const std::vector<std::string> head = {"check_database_state", "version_new_yn"};
    std::vector<std::string> copy = {"same_password_yn", "can_enter_passwd_yn", "have_data_yn", "can_download_yn",
                                     "save_new_yn", "black_yn", "can_ok_yn", "player_no_str_1", "player_no_str_2",
                                     "player_no_str_3", "login_times", "login_times_verify"};
    for (int i = 1; i <= 6; ++i) copy.push_back("save_data_" + std::to_string(i) + "_arr");
    copy.push_back("download_time");
    const Form pw{{"email", "f@example.com"}, {"password", "pw"}};
    struct Case {
        int net_job;
        Form form;
        std::vector<std::string> fields;  // after check_database_state and version_new_yn
        const char* verdict;              // the field that says the job went through
    };
    const Case cases[] = {
        {1, with_identity({{"email", "h@example.com"}, {"password", "pw"}}, id), {"black_stat", "same_email_yn"}, "black_stat"},
        {2, pw, {"same_email_yn", "can_enter_passwd_yn", "same_password_yn", "error_times", "error_end_time"}, "same_password_yn"},
        {3, pw, {"same_email_yn", "same_password_yn", "can_enter_passwd_yn"}, "same_password_yn"},
        {4, {{"old_email", "g@example.com"}, {"email", "g2@example.com"}, {"old_password", "pw"}, {"password", "pw2"}},
         {"same_email_yn", "email_found_yn", "same_password_yn", "can_enter_passwd_yn"}, "same_password_yn"},
        {5, pw, {"same_email_yn", "same_password_yn", "can_enter_passwd_yn"}, "same_password_yn"},
        {6, {{"email", "f@example.com"}, {"old_password", "pw"}, {"password", "pw"}},
         {"same_email_yn", "email_found_yn", "same_password_yn", "can_enter_passwd_yn"}, "same_email_yn"},
        {7, pw, {"same_password_yn", "can_enter_passwd_yn", "can_upload_yn"}, "can_upload_yn"},
        {8, upload_form(id, "f@example.com", "pw", "d"),
         {"black_stat", "same_password_yn", "can_enter_passwd_yn", "can_ok_yn", "upload_time"}, "can_ok_yn"},
        {9, pw, copy, "can_ok_yn"},
        {10, pw, {"same_email_yn", "same_password_yn", "can_enter_passwd_yn"}, "same_password_yn"},
        {11, upload_form(id, "f@example.com", ph, "e"),
         {"black_stat", "same_password_yn", "can_enter_passwd_yn", "can_ok_yn", "upload_time"}, "can_ok_yn"},
        {12, pw, {"same_email_yn", "same_password_yn", "can_enter_passwd_yn"}, "same_password_yn"},
    };
    for (const auto& c : cases) {
        Posted a = job(c.net_job, c.form);
        std::vector<std::string> want = head;
        want.insert(want.end(), c.fields.begin(), c.fields.end());
        EXPECT_EQ(names_of(a.body), want) << "job " << c.net_job;
        // black_stat is the one verdict that reads the other way round: "0" is the good answer
        // there and "true" elsewhere.
        bool black = std::string(c.verdict) == "black_stat";
        EXPECT_EQ(a[c.verdict], black ? "0" : "true") << "job " << c.net_job;
    }
    // The cloud page's time request.
    Posted t = post("grb_test_time_net_v1.php", {{"get_type", "3"}, {"email", "f@example.com"}});
    EXPECT_EQ(names_of(t.body), (std::vector<std::string>{"check_database_state", "now_time", "last_u_time", "last_d_time"}));
    // An outdated build hears only that; maintenance only the state.
    set("min_version", "10200");
    // The list stops after version_new_yn, although the password in the form is right.
    EXPECT_EQ(names_of(job(2, pw).body), head);
    set("maintenance", "1");
    EXPECT_EQ(names_of(job(2, pw).body), std::vector<std::string>{"check_database_state"});
}

// same_email_yn alone cannot say why a change failed. email_found_yn and same_password_yn together
// give the reason: false/false for an unknown account, true/false for a wrong password, true/true
// with a refusal for an address already taken.
TEST_F(Cloud, ARefusedChangeTellsAWrongOldPasswordFromAnUnknownOrTakenAddress) {
    Identity id = new_player();
    register_account(id, "me@example.com", "pw-1");
    register_account(id, "taken@example.com", "pw-x");
    struct Case {
        const char* what;
        int net_job;
        Form form;
        const char* same_email;  // job 4: "false" is done; job 6: "true" is done
        const char* found;
        const char* right;
    };
    const Case cases[] = {
        {"e-mail: wrong old password", 4,
         {{"old_email", "me@example.com"}, {"email", "new@example.com"}, {"old_password", "nope"}, {"password", "pw-2"}},
         "true", "true", "false"},
        {"e-mail: unknown account", 4,
         {{"old_email", "gone@example.com"}, {"email", "new@example.com"}, {"old_password", "pw-1"}, {"password", "pw-2"}},
         "true", "false", "false"},
        {"e-mail: new address taken", 4,
         {{"old_email", "me@example.com"}, {"email", "taken@example.com"}, {"old_password", "pw-1"}, {"password", "pw-2"}},
         "true", "true", "true"},
        {"password: wrong old password", 6, {{"email", "me@example.com"}, {"old_password", "nope"}, {"password", "pw-2"}},
         "false", "true", "false"},
        {"password: unknown account", 6, {{"email", "gone@example.com"}, {"old_password", "pw-1"}, {"password", "pw-2"}},
         "false", "false", "false"},
        {"password: done", 6, {{"email", "me@example.com"}, {"old_password", "pw-1"}, {"password", "pw-2"}}, "true",
         "true", "true"},
        {"e-mail: done", 4,
         {{"old_email", "me@example.com"}, {"email", "moved@example.com"}, {"old_password", "pw-2"}, {"password", "pw-3"}},
         "false", "true", "true"},
    };
    for (const auto& c : cases) {
        Posted a = job(c.net_job, c.form);
        EXPECT_EQ(a["same_email_yn"], c.same_email) << c.what;
        EXPECT_EQ(a["email_found_yn"], c.found) << c.what;
        EXPECT_EQ(a["same_password_yn"], c.right) << c.what;
    }
    EXPECT_EQ(log_in("moved@example.com", "pw-3")["same_password_yn"], "true");
    // The account whose address was asked for keeps its own password, so the refused move did not
    // write over it.
    EXPECT_EQ(log_in("taken@example.com", "pw-x")["same_password_yn"], "true");
}

// A block is reported in black_stat without replacing the answer about the password, so the game
// can still tell a wrong password from a right one.
TEST_F(Cloud, ABlockedPlayersUploadKeepsThePasswordVerdictAndStoresNothing) {
    Identity id = new_player();
    const std::string ph = std::string(glorb::server::kAutosavePlaceholder);
    register_account(id, "blk@example.com", "pw");
    ASSERT_EQ(upload(8, id, "blk@example.com", "pw", "kept")["can_ok_yn"], "true");
    set("blocked", id.p3);
    struct Case {
        int net_job;
        const char* password;
        const char* right;
    };
    // The autosave counts as right because id registered the account and uploaded its copy. The
    // array keeps only a pointer into ph, which therefore has to outlive it.
    const Case cases[] = {{8, "pw", "true"}, {8, "wrong", "false"}, {11, ph.c_str(), "true"}};
    for (const auto& c : cases) {
        Posted a = upload(c.net_job, id, "blk@example.com", c.password, "lost");
        EXPECT_EQ(a["black_stat"], "1") << c.net_job << " " << c.password;
        EXPECT_EQ(a["same_password_yn"], c.right) << c.net_job << " " << c.password;
        EXPECT_EQ(a["can_ok_yn"], "false") << c.net_job << " " << c.password;
    }
    set("blocked", "");
    // The block had to be lifted for the download. The tag "kept" shows that none of the three
    // uploads got through.
    EXPECT_EQ(download("blk@example.com", "pw")["save_data_1_arr"], "kept-eJzz1..");
}

// A password tested while a change of it went through: the grant and the copy that follow the
// test are made only against the password still in force, so the change wins.
TEST(CloudStore, AGrantOrACopyTestedAgainstAPasswordSinceChangedTakesNothing) {
    const auto path = fresh_db_path("stale");
    {
        glorb::server::Store store;
        ASSERT_FALSE(store.open(path.string()).has_value());
        const auto account = store.insert_account("stale@example.com", "hash-1", 77);
        ASSERT_TRUE(account);
        // From here on "hash-1" plays the password that was tested just before the change, and
        // "hash-2" the one in force.
        ASSERT_TRUE(store.change_login(*account, "stale@example.com", "hash-2"));
        const std::array<std::string, 6> copy{"a", "b", "c", "d", "e", "f"};
        const struct {
            const char* tested;
            bool takes;
        } cases[] = {{"hash-1", false}, {"hash-2", true}};
        // The outdated hash has to go first: once "hash-2" has stored a copy and granted the
        // autosave, the checks for false could no longer hold.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.tested);
            // Nothing is read from this call itself; whether the grant was made shows in
            // may_autosave().
            store.allow_autosave(*account, 78, c.tested);
            EXPECT_EQ(store.may_autosave(*account, 78), c.takes);
            // The tested hash is passed along with the copy, so the store can compare it with the
            // current one at the moment of writing.
            EXPECT_EQ(store.store_copy(*account, c.tested, 78, 10121, 1, "v", copy, 1000), c.takes);
            EXPECT_EQ(store.find_account("stale@example.com")->has_copy, c.takes);
        }
    }
    remove_db(path);
}

// After a change of password the game that downloads the copy with the new password plays as
// the copy's player, and that player's autosave is taken.
TEST_F(Cloud, AGameThatDownloadsTheCopyAfterAChangeAutosavesAsItsPlayer) {
    const std::string ph = std::string(glorb::server::kAutosavePlaceholder);
    Identity first = new_player(), second = new_player();
    register_account(first, "moved@example.com", "old-pw");
    ASSERT_EQ(upload(8, first, "moved@example.com", "old-pw", "first")["can_ok_yn"], "true");
    // The change is made by second, so first is not the player who keeps the autosave through it.
    Form change = with_identity({{"email", "moved@example.com"}, {"old_password", "old-pw"}, {"password", "new-pw"}},
                                second);
    ASSERT_EQ(job(6, change)["same_email_yn"], "true");
    // Shows that the right is gone, so that its return below can only come from the download.
    EXPECT_EQ(upload(11, first, "moved@example.com", ph, "before")["can_ok_yn"], "false");
    // The request names no player. With the new password, the right goes to the player stored with
    // the copy.
    Posted d = download("moved@example.com", "new-pw");
    ASSERT_EQ(d["can_ok_yn"], "true");
    // The identity is taken from the answer, as a game would do it, and not from first. The check
    // below then proves that the two are the same player.
    Identity taken{d["player_no_str_1"], d["player_no_str_2"], d["player_no_str_3"]};
    ASSERT_EQ(taken.p3, first.p3);
    EXPECT_EQ(upload(11, taken, "moved@example.com", ph, "after")["can_ok_yn"], "true");
}

// Runs the whole move in the order a game would: register, ask, upload, then log in and download
// on the second device, start as the copy's player, and autosave. The early steps are ASSERTs
// because the later ones depend on them.
TEST_F(Cloud, ACopyMovesToASecondDeviceThatThenLogsInAndAutosavesAsItsOwner) {
    const std::string ph = std::string(glorb::server::kAutosavePlaceholder);
    Identity first = new_player();
    report_login_times(first, 5);
    ASSERT_EQ(register_account(first, "road@example.com", "pw")["same_email_yn"], "false");
    ASSERT_EQ(job(7, {{"email", "road@example.com"}, {"password", "pw"}})["can_upload_yn"], "true");
    Posted up = job(8, upload_form(first, "road@example.com", "pw", "road", 5));
    ASSERT_EQ(up["can_ok_yn"], "true");

    // The second device has a player of its own at first; after the download it gives that one up
    // for the copy's.
    Identity second = new_player();
    EXPECT_EQ(log_in("road@example.com", "pw")["same_password_yn"], "true");
    Posted d = download("road@example.com", "pw");
    ASSERT_EQ(d["can_ok_yn"], "true");
    EXPECT_EQ(job(12, {{"email", "road@example.com"}, {"password", "pw"}})["same_password_yn"], "true");
    Identity taken{d["player_no_str_1"], d["player_no_str_2"], d["player_no_str_3"]};
    EXPECT_EQ(taken.p3, first.p3);
    EXPECT_NE(taken.p3, second.p3);

    // The second device now starts as the copy's player, with the count the download gave.
    Posted in = login(taken, std::stoi(d["login_times"]));
    EXPECT_EQ(in["times_normal_yn"], "true");
    EXPECT_EQ(in["play_3"], first.p3);
    // The count goes up by one for the new session, from 5 to 6, and the autosave below carries
    // the same 6.
    report_login_times(taken, std::stoi(d["login_times"]) + 1);
    EXPECT_EQ(job(10, {{"email", "road@example.com"}, {"password", "pw"}})["same_password_yn"], "true");
    Posted autosave = job(11, upload_form(taken, "road@example.com", ph, "auto", std::stoi(d["login_times"]) + 1));
    EXPECT_EQ(autosave["black_stat"], "0");
    EXPECT_EQ(autosave["can_ok_yn"], "true");

    Posted t = post("grb_test_time_net_v1.php", {{"get_type", "3"}, {"email", "road@example.com"}});
    // The last upload is now the autosave, so it moves the upload time just as job 8 does.
    EXPECT_EQ(std::stoll(t["last_u_time"]), std::stoll(autosave["upload_time"]) + 28800);
    EXPECT_EQ(std::stoll(t["last_d_time"]), std::stoll(d["download_time"]) + 28800);
    // The autosave has replaced the copy that the first device uploaded under the tag "road".
    EXPECT_EQ(download("road@example.com", "pw")["save_data_4_arr"], "auto-eJzz4..");
}
