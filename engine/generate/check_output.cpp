/*
 * Returns the answer unchanged when UTF-8 sanitizing leaves it the same; otherwise returns an
 * error answer in its place.
 */
#include "generate/check_output.hpp"

#include "json/parse.hpp"
#include "json/write.hpp"

namespace generate {

std::string checked_answer(std::string answer) {
    if (json::sanitize_utf8(answer) == answer) return answer;
    return json::error_json("結果を書き出せません: 対になっていないサロゲートの文字は書き出せません");
}

} // namespace generate
