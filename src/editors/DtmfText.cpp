/*
 * Converts DTMF codes between the stored "E"/"F" and the shown "*"/"#" one character at a time, so
 * the length never changes; ShownDtmfCode first reduces the raw field to its value.
 */
#include "editors/DtmfText.h"

#include "model/ByteField.h"

namespace korvel {

std::string EncodeDtmfText(std::string_view shown) {
    std::string out(shown);
    for (char& c : out) {
        if (c == '*')
            c = 'E';
        else if (c == '#')
            c = 'F';
    }
    return out;
}

std::string DecodeDtmfText(std::string_view stored) {
    std::string out(stored);
    for (char& c : out) {
        if (c == 'E')
            c = '*';
        else if (c == 'F')
            c = '#';
    }
    return out;
}

std::string ShownDtmfCode(std::string_view stored) {
    return DecodeDtmfText(FieldText(stored));
}

} // namespace korvel
