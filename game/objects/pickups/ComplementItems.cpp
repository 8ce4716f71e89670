/*
 * Awake prepares the words, the curve's peak and the fitted font sizes; after that, crush events
 * drive the label. OnAnyCrushed counts the streak and calls NextCompliment, which starts the scale
 * routine, takes the next word index from RandBuff and sets that word's size. RandBuff holds
 * indices into _allComplements, so the two must change together.
 */
#include "game/objects/pickups/ComplementItems.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/GameSounds.h"
#include "game/objects/crush/Crush.h"
#include "game/objects/pickups/ComplementStorage.h"

#include <algorithm>

namespace game {

namespace {
// Samples of the pop curve when looking for its peak.
constexpr int PEAK_SAMPLES = 200;

// Upper case of the ASCII letters only, so UTF-8 text passes through intact.
std::string ToUpper(std::string word) {
    for (char& c : word)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return word;
}
} // namespace

void ComplementItems::Describe(engine::TypeBuilder<ComplementItems>& type) {
    type.Field("_text", &ComplementItems::_text);
    type.Field("_bounceTextTime", &ComplementItems::_bounceTextTime);
    type.Field("_praiseOnCrush", &ComplementItems::_praiseOnCrush);
    type.Field("_streakCrushes", &ComplementItems::_streakCrushes);
    type.Field("_streakSeconds", &ComplementItems::_streakSeconds);
}

void ComplementItems::Awake() {
    // This is a reference to the shared list, so the upper case is written back to it. Another
    // label repeating the step changes nothing, since capitals pass through ToUpper as they are.
    std::vector<std::string>& words = ComplementStorage::Instance().AllComplements();
    for (std::string& word : words)
        word = ToUpper(std::move(word));
    _allComplements = words;
    RandTemp.clear();
    RandBuff.clear();
    // Each shuffle refills both lists; with room for every word it takes no memory in play.
    RandTemp.reserve(_allComplements.size());
    RandBuff.reserve(_allComplements.size());
    // Must be read before MeasureWords, which overwrites the label's font size while measuring and
    // does nothing while this is zero.
    if (_text)
        _authoredFontSize = _text->fontSize;
    _peakScale = 0;
    // Both ends of the curve are sampled, in steps of 0.005. The default curve's 1.25 peak at 0.35
    // falls on sample 70.
    for (int i = 0; i <= PEAK_SAMPLES; ++i)
        _peakScale = std::max(_peakScale, _bounceTextCurve.Evaluate(static_cast<float>(i) / PEAK_SAMPLES));
    if (_praiseOnCrush)
        _crushed = engine::Connect(Crush::AnyCrushed, [this](Crush& crushed) { OnAnyCrushed(crushed); });
    // Invisible between pops.
    GetTransform().SetLocalScale(engine::Vec3(0, 0, 0));
    MeasureWords();
}

void ComplementItems::OnDestroy() {
    _crushed.Disconnect();
}

void ComplementItems::OnAnyCrushed(Crush& /*crushed*/) {
    if (!isActiveAndEnabled())
        return;
    const float now = engine::Time::time();
    // A crush that comes too late counts as the first of a new streak. With the defaults, crushes
    // at 0, 0.5, 1.0 and 1.5 seconds count 1, 2, 3, 4 and bring praise; a gap of 0.7 goes back to
    // 1.
    _streak = _streak > 0 && now - _lastCrushTime <= _streakSeconds ? _streak + 1 : 1;
    _lastCrushTime = now;
    if (_streak < std::max(_streakCrushes, 1))
        return;
    // A new streak starts after each praise.
    _streak = 0;
    // The streak is already spent here, even if a running pop makes this call do nothing.
    NextCompliment();
}

void ComplementItems::NextCompliment() {
    if (_pop.IsRunning() || !isActiveAndEnabled())
        return;
    _pop = engine::Routines::Start(*this, Pop());
    GameSounds::Play(GameSound::PraisePop);
    engine::Haptics::Play(engine::Haptic::Tick);
    // RandBuff starts empty, so the first pop shows the label's own text and fills the list.
    // Later, the call after the last word shows that word once more while reshuffling.
    if (!RandBuff.empty()) {
        const int index = RandBuff.front();
        RandBuff.erase(RandBuff.begin());
        if (_text && index >= 0 && index < static_cast<int>(_allComplements.size()))
            _text->SetText(_allComplements[static_cast<std::size_t>(index)]);
        FitWord();
        return;
    }
    FitWord();
    // A new shuffle; the label keeps its word on this call.
    RandTemp.clear();
    RandBuff.clear();
    const int n = static_cast<int>(_allComplements.size());
    if (n == 0)
        return;
    for (int i = 0; i < n; ++i)
        RandTemp.push_back(i);
    // Draws without replacement: from {0, 1, 2}, k = 1 moves index 1 to RandBuff and leaves {0,
    // 2}. Each index is thus queued exactly once.
    for (int i = 0; i < n; ++i) {
        const int k = engine::Random::Range(0, static_cast<int>(RandTemp.size()));
        RandBuff.push_back(RandTemp[static_cast<std::size_t>(k)]);
        RandTemp.erase(RandTemp.begin() + k);
    }
}

bool ComplementItems::Room(float& room, float& scale) const {
    if (!_text || _authoredFontSize <= 0)
        return false;
    const engine::RectTransform* rect = _text->rectTransform();
    if (!rect)
        return false;
    room = rect->rect().width;
    const engine::Canvas* canvas = _text->canvas();
    scale = canvas ? canvas->scaleFactor() : 1.0f;
    return true;
}

void ComplementItems::FitWord() {
    float room = 0;
    float scale = 0;
    if (!Room(room, scale))
        return;
    // Exact comparison is enough, as these are stored copies of earlier readings. The initial room
    // of -1 matches no real width, so words are measured here if Awake could not do it.
    if (room != _fittedRoom || scale != _fittedScale)
        MeasureWords();
    for (const FittedSize& fitted : _fitted)
        if (fitted.text == _text->text()) {
            _text->fontSize = fitted.fontSize;
            return;
        }
    // A text set from outside the word list: measured now.
    _text->fontSize = MeasureFit(room);
}

// The label itself serves as the measuring tool, so its text and size are saved first and put back
// at the end.
void ComplementItems::MeasureWords() {
    float room = 0;
    float scale = 0;
    if (!Room(room, scale))
        return;
    const std::string shown = _text->text();
    const float shownSize = _text->fontSize;
    _fitted.clear();
    _fitted.reserve(_allComplements.size() + 1);
    const auto fit = [&](const std::string& word) {
        for (const FittedSize& fitted : _fitted)
            if (fitted.text == word)
                return;
        _text->SetText(word);
        _fitted.push_back({word, MeasureFit(room)});
    };
    fit(shown);
    for (const std::string& word : _allComplements)
        fit(word);
    _text->SetText(shown);
    _text->fontSize = shownSize;
    _fittedRoom = room;
    _fittedScale = scale;
}

float ComplementItems::MeasureFit(float room) const {
    // Never below 1, so the word also fits at its normal scale if the curve stays lower.
    const float overshoot = std::max(_peakScale, 1.0f);
    _text->fontSize = _authoredFontSize;
    // Measured with the font at the pixel size it is drawn at on this screen;
    // that size is whole pixels and glyphs are hinted, so a second look
    // catches a shrink that rounded up.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const float width = _text->preferredWidth() * overshoot;
        if (width <= room || width <= 0)
            break;
        // With room 200, a width of 200 at size 40 and a peak of 1.25, the width counts as 250, so
        // the size becomes 40 * 200 / 250 * 0.99 = 31.68. The word then takes about 198 at the
        // peak.
        _text->fontSize *= room / width * 0.99f;
    }
    return _text->fontSize;
}

engine::Routine ComplementItems::Pop() {
    engine::Transform& label = GetTransform();
    float t = 0;
    label.SetLocalScale(engine::Vec3(0, 0, 0));
    while (true) {
        t += engine::Time::deltaTime();
        const float r = engine::math::Clamp01(_bounceTextTime > 0 ? t / _bounceTextTime : 1.0f);
        label.SetLocalScale(engine::Vec3(1, 1, 1) * _bounceTextCurve.Evaluate(r));
        co_await engine::WaitForEndOfFrame{};
        // Checked after the wait, so the curve's final value is shown for a frame before the label
        // vanishes. A _bounceTextTime of zero gives r = 1 at once and a pop of a single frame.
        if (r >= 1.0f)
            break;
    }
    label.SetLocalScale(engine::Vec3(0, 0, 0));
}

} // namespace game
