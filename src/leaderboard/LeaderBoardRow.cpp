/*
 * Builds one ranking row in code and fills it with a user's data. Create lays out named children,
 * Bind finds them again by those names, and Clear and Fill write to whatever was found. The static
 * helpers turn rank, score and name into texts and sprite paths, and Place decides for both
 * sprites which ranks count as the top three.
 */
#include "leaderboard/LeaderBoardRow.h"

#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "leaderboard/LeaderBoardConfig.h"
#include "utility/StringHelper.h"
#include "utility/UiBuilder.h"

using namespace engine;
using Utility::UiBuilder;

namespace Core::Leaderboard::Script::UI {

PONDLET_REGISTER_COMPONENT(LeaderBoardRow)

namespace {
constexpr Color kDarkText{0.10f, 0.16f, 0.18f, 1.0f};

// Far below the end of a long long, and of the whole numbers a double counts exactly.
constexpr double kMaxRank = 1e15;

// Gives 1 to 3 for the top places and 0 for the rest: rank 0 gives 1, rank 2 gives 3, rank 3 gives
// 0. NaN, infinite and negative ranks are turned away before the cast.
int Place(double rank) {
    return std::isfinite(rank) && rank >= 0 && rank < 3 ? static_cast<int>(rank) + 1 : 0;
}
}  // namespace

// The child names used here must stay the same as those in Bind, or the matching pointer stays
// null.
LeaderBoardRow* LeaderBoardRow::Create(GameObject* parent, const std::string& name,
                                       Vector2 position, Vector2 size) {
    RectTransform* rt = UiBuilder::Rect(parent, name, {0.5f, 1}, position, size);
    GameObject* row = rt->gameObject();
    auto* bar = UiBuilder::Stretch(row, "Background")->gameObject()->AddComponent<Image>();
    UiBuilder::Slice(bar, "Sprites/bar_normal");
    bar->raycastTarget = false;
    auto* glow = UiBuilder::Stretch(row, "Highlight")->gameObject()->AddComponent<Image>();
    UiBuilder::Slice(glow, "Sprites/bar_highlight");
    glow->raycastTarget = false;
    glow->gameObject()->SetActive(false);
    UiBuilder::Picture(row, "Medal", "Sprites/medal_top_1", {0, 0.5f}, {70, 4}, {96, 96});
    UiBuilder::Label(row, "Rank", {0, 0.5f}, {70, 0}, {110, 80}, 46);
    // The x is the left edge, 140, plus half the width of 480, because positions name the centre:
    // the name spans 140 to 620.
    auto* user = UiBuilder::Label(row, "Username", {0, 0.5f}, {140 + 240, 0}, {480, 80}, 44);
    user->alignment = TextAnchor::MiddleLeft;
    auto* score = UiBuilder::Label(row, "Score", {1, 0.5f}, {-130, 0}, {200, 80}, 44);
    score->alignment = TextAnchor::MiddleRight;
    // Added after the children on purpose: Bind searches just once, so running it on a row still
    // without parts would leave the pointers null for good.
    auto* created = row->AddComponent<LeaderBoardRow>();
    created->Clear();
    return created;
}

void LeaderBoardRow::Awake() {
    Bind();
}

void LeaderBoardRow::Bind() {
    // A row built under a sleeping parent is filled before it wakes: it finds its parts then.
    if (bound_) return;
    // Set before the search and whatever it finds; a missing child is not looked for again, which
    // is why the users of these pointers test for null.
    bound_ = true;
    auto find = [this](const char* child) { return gameObject()->Find(child); };
    if (GameObject* g = find("Background")) background_ = g->GetComponent<Image>();
    highlight_ = find("Highlight");
    if (GameObject* g = find("Medal")) medal_ = g->GetComponent<Image>();
    if (GameObject* g = find("Rank")) rank_ = g->GetComponent<Text>();
    if (GameObject* g = find("Username")) username_ = g->GetComponent<Text>();
    if (GameObject* g = find("Score")) score_ = g->GetComponent<Text>();
}

// A rank of 0 with a score of 50 reads "1"; the same rank with a score of 0 reads "-". The negated
// comparisons also send NaN to "-".
std::string LeaderBoardRow::RankText(double rank, double score) {
    // A rank no board reaches (negative, or past what a whole number of places can be) is no
    // place to show; converting it would be undefined.
    if (!(score > 0) || !(rank >= 0 && rank < kMaxRank)) return "-";
    return std::to_string(static_cast<long long>(rank) + 1);
}

std::string LeaderBoardRow::ShortName(const std::string& name, int max) {
    if (InputField::CharacterCount(name) <= max) return name;
    // Cut on a whole character: count code points, not bytes.
    std::size_t end = 0;
    // Each turn takes one lead byte and then its continuation bytes, those of the form 10xxxxxx.
    // For "Peña" and a max of 3, `end` goes 1, 2, 4, as the third letter has two bytes, and the
    // result is "Peñ...". The dots come on top of `max`.
    for (int n = 0; n < max && end < name.size(); ++n) {
        ++end;
        while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            ++end;
    }
    return name.substr(0, end) + "...";
}

// Rank 1 gives "Sprites/bar_top_2", rank 3 the plain bar.
std::string LeaderBoardRow::BarSprite(double rank) {
    const int place = Place(rank);
    return place ? "Sprites/bar_top_" + std::to_string(place) : "Sprites/bar_normal";
}

std::string LeaderBoardRow::MedalSprite(double rank) {
    const int place = Place(rank);
    return place ? "Sprites/medal_top_" + std::to_string(place) : "";
}

void LeaderBoardRow::SetBar(const std::string& sprite) {
    // The last sprite is remembered so that an unchanged bar is not sliced again; `bar_` starts
    // empty, so the first call goes through.
    if (!background_ || bar_ == sprite) return;
    bar_ = sprite;
    UiBuilder::Slice(background_, sprite);
}

void LeaderBoardRow::Clear() {
    Bind();
    for (Text* t : {rank_, username_, score_})
        if (t) t->SetText("");
    if (rank_) rank_->gameObject()->SetActive(true);
    if (medal_) medal_->gameObject()->SetActive(false);
    if (highlight_) highlight_->SetActive(false);
    SetBar("Sprites/bar_normal");
}

// Sets medal, colours, outline and highlight in both directions, so a row that held a top place
// can be refilled with an ordinary one.
void LeaderBoardRow::Fill(const User& user, bool highlighted) {
    Bind();
    if (rank_) rank_->SetText(RankText(user.rank, user.score));
    if (username_)
        username_->SetText(ShortName(user.name, Services::LeaderBoardConfig::UsernameMaxLenghtUI));
    if (score_) score_->SetText(Utility::StringHelper::NumberToShortString(user.score));
    const std::string medal = MedalSprite(user.rank);
    SetBar(BarSprite(user.rank));
    if (medal_) {
        medal_->gameObject()->SetActive(!medal.empty());
        if (!medal.empty()) medal_->SetSprite(Sprite::Load(medal));
    }
    // Dark numbers on the light bars of the first three places.
    const Color text = medal.empty() ? Color{1, 1, 1, 1} : kDarkText;
    for (Text* t : {username_, score_})
        if (t) {
            t->SetColor(text);
            // White text gets an outline to stand out; the dark text goes without.
            t->outlineWidth = medal.empty() ? 3.0f : 0.0f;
        }
    if (highlight_) highlight_->SetActive(highlighted);
}

}  // namespace Core::Leaderboard::Script::UI
