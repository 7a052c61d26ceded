/*
 * Turns a RadioConfig into ordered JSON by running the shared field list with a visitor that
 * builds nested objects and arrays as it goes, so members keep record order. Lists come out at
 * full array length. ConfigToJson then cuts them to their counts unless every slot is wanted, and
 * appends the sidecar options last. Stored texts pass through StoredTextToUtf8, which maps each
 * byte to one code point.
 */
#include "model/ConfigJson.h"

#include "model/ConfigFields.h"

#include <vector>

namespace korvel {

// Bytes 0x80..0xFF become two-byte UTF-8: 0xE9 gives 0xC3 0xA9 (0xC0 | 3, 0x80 | 0x29). Since a
// byte is at most 0xFF, two bytes always suffice.
std::string StoredTextToUtf8(std::string_view stored) {
    std::string out;
    for (unsigned char ch : stored) {
        if (ch < 0x80) {
            out.push_back(static_cast<char>(ch));
        } else {
            out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
            out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
        }
    }
    return out;
}

namespace {

// Builds nested JSON while the field list is walked. A list whose items hold
// a single field of the list's own name (the priority channels) becomes a
// list of plain values.
class JsonBuilder {
public:
    explicit JsonBuilder(Json& root) { stack_.push_back({&root, ""}); }
    void word(const char* name, std::size_t, const i16& v) const { (*top())[name] = v; }
    void dword(const char* name, std::size_t, const i32& v) const { (*top())[name] = v; }
    template <std::size_t N> void text(const char* name, std::size_t, const FixedText<N>& t) const {
        (*top())[name] = StoredTextToUtf8(t.raw());
    }
    void enter(const char* name) const { open(name, Json::object()); }
    void leave() const { stack_.pop_back(); }
    void enterList(const char* name) const { open(name, Json::array()); }
    void leaveList() const { stack_.pop_back(); }
    void enterItem(std::size_t) const {
        top()->push_back(Json::object());
        stack_.push_back({&top()->back(), ""});
    }
    void leaveItem() const {
        Json* item = top();
        stack_.pop_back();
        const std::string& listName = stack_.back().name;
        // Once the item is popped, the top of the stack is the list level, which carries the
        // list's name. So {"PriorityChannel": 5} becomes 5, while a channel item with many fields
        // stays an object.
        if (item->size() == 1 && item->contains(listName)) *item = Json((*item)[listName]);
    }

private:
    struct Level {
        Json* node;
        std::string name;
    };
    Json* top() const { return stack_.back().node; }
    void open(const char* name, Json init) const {
        Json& child = (*top())[name] = std::move(init);
        stack_.push_back({&child, name});
    }
    // Mutable because the field list only takes const visitors.
    mutable std::vector<Level> stack_;
};

// A negative count empties the list; a count at or above its size leaves it unchanged.
void trimList(Json& list, int count) {
    const std::size_t keep = count < 0 ? 0 : static_cast<std::size_t>(count);
    while (list.size() > keep)
        list.erase(list.size() - 1);
}

} // namespace

Json ConfigToJson(const RadioConfig& c, const ExtraOptions& x, bool allSlots) {
    Json root = Json::object();
    fields::config(JsonBuilder(root), c);
    if (!allSlots) {
        trimList(root["Channels"], c.ChannelCount);
        trimList(root["AutodialList"], c.AutodialCount);
        trimList(root["TestFrequencies"], c.TestFrequencyCount);
        trimList(root["FleetList"], c.FleetCount);
    }
    root["ExtraOptions"] = {{"AlertUnlocked", x.AlertUnlocked},
                            {"FunctionUnlocked", x.FunctionUnlocked},
                            {"BandExtension", x.BandExtension}};
    return root;
}

} // namespace korvel
