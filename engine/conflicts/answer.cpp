/*
 * Answers a conflicts request. It parses and validates the exchange text, and a rejected file gets
 * the validation messages back. For an accepted file, each clash from find_conflicts is written as
 * one JSON object in that function's order, and the answer closes with ok true.
 */
#include "conflicts/conflicts.hpp"
#include "json/number_text.hpp"
#include "exchange/validate.hpp"
#include "json/write.hpp"

namespace conflicts {

std::string conflicts_json(std::string_view text) {
    exchange::ParseResult parsed = exchange::parse_exchange_file(text);
    // Nothing is searched for clashes unless the whole file passed validation.
    if (!parsed.ok) return exchange::errors_json(parsed.errors);
    json::Writer w;
    w.begin_object().key("issues").begin_array();
    for (const Issue& issue : find_conflicts(parsed.file)) {
        w.begin_object()
            .member("kind", kind_name(issue.kind))
            .member("severity", "error")
            .member("day", issue.day)
            // Periods are integers; written as the interface writes numbers.
            .key("period")
            .raw(json::number_text(issue.period))
            .key("resourceId");
        // Only duplicate-lesson issues carry no resource id, so only they get null here.
        if (issue.resource_id)
            w.string(*issue.resource_id);
        else
            w.null();
        w.key("lessonIds").begin_array();
        for (const auto& id : issue.lesson_ids) w.string(id);
        w.end_array().end_object();
    }
    // ok follows the array, so a timetable without clashes gives {"issues":[],"ok":true}.
    w.end_array().member("ok", true).end_object();
    return w.take();
}

}  // namespace conflicts
