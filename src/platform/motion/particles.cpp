/*
 * Works out particles on demand instead of moving them step by step. Play records a start time and
 * a seed, Stop records when emission ends, and InTheAir finds from these the births that are still
 * alive and hands each to AddParticle. A particle depends only on the seed, its number, its age
 * and the fields, so repeated calls show the same one further along its path.
 */
#include "platform/motion/particles.h"

#include "platform/base/transform.h"
#include "platform/run/environment.h"
#include "platform/run/run_state.h"

namespace platform {
namespace {

// Bounds the work that one emitter from downloaded content can ask for.
constexpr int MostParticles = 1000;
constexpr double ShortestCycle = 0.05;

// Decoration has its own randomness, so that it never changes how a seeded game goes.
struct Seeds {
  RandomSource source{1};
};

}  // namespace

REGISTER_COMPONENT(Particles);

void Particles::Declare(Declaration& declare) {
  declare.Field("sprite", sprite_);
  declare.Field("colors", colors_);
  declare.Field("size", size_);
  declare.Field("endScale", endScale_);
  declare.Field("burst", burst_);
  declare.Field("rate", rate_);
  declare.Field("duration", duration_);
  declare.Field("loop", loops_);
  declare.Field("autoplay", playsOnEnable_);
  declare.Field("life", life_);
  declare.Field("speed", speed_);
  declare.Field("angle", angle_);
  declare.Field("spread", spread_);
  declare.Field("gravity", gravity_);
  declare.Field("area", area_);
  declare.Field("spin", spin_);
  declare.Field("fade", fade_);
  declare.Field("variety", variety_);
  declare.Operation("Play", this, &Particles::Play);
  declare.Operation("Stop", this, &Particles::Stop);
}

void Particles::OnEnable() {
  // Has to precede Play, which returns early for a loop that still counts as started.
  startedAt_.reset();
  if (playsOnEnable_) Play();
}

void Particles::Play() {
  // Starting an endless stream again would only make it blink.
  if (loops_ && startedAt_ && !stoppedAt_) return;
  seed_ = RunState<Seeds>().source.Next();
  startedAt_ = RunSeconds();
  stoppedAt_.reset();
}

void Particles::Stop() {
  // A second Stop keeps the first time; Play clears it.
  if (!stoppedAt_) stoppedAt_ = RunSeconds();
}

bool Particles::IsPlaying() const {
  return startedAt_ && IsActiveAndEnabled() && RunSeconds() - *startedAt_ < EmissionSeconds() + life_;
}

void Particles::SetStartColor(Color color) { colors_ = {color}; }
void Particles::SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
const Sprite& Particles::GetSprite() const { return sprite_; }
double Particles::LargestSize() const { return size_ * std::max(1.0, endScale_); }

// Reads startedAt_ once a stop is recorded, so IsPlaying tests that first. A burst alone emits for
// 0 seconds, and a loop without end until Stop cuts it short.
double Particles::EmissionSeconds() const {
  const double planned = loops_ ? HUGE_VAL : rate_ > 0 ? duration_ : 0;
  return stoppedAt_ ? std::min(planned, *stoppedAt_ - *startedAt_) : planned;
}

std::vector<Particles::Particle> Particles::InTheAir() const {
  std::vector<Particle> particles;
  if (!IsPlaying()) return particles;
  const double now = RunSeconds() - *startedAt_;
  const double lastBirth = std::max(0.0, std::min(now, EmissionSeconds()));

  // Births come at whole multiples of a period, and are walked from the youngest back.
  const auto addBirths = [&](double period, int each, uint64_t stream) {
    int room = MostParticles;
    // With a period of 0.1, a life of 0.25 and now at 1.02, births 10, 9 and 8 have ages 0.02,
    // 0.12 and 0.22; birth 7 is too old, and so are those before it. When room runs out, the
    // oldest are left out.
    for (auto birth = static_cast<int64_t>(lastBirth / period); birth >= 0 && room > 0; --birth) {
      const double age = now - static_cast<double>(birth) * period;
      if (age >= life_) break;
      for (int i = 0; i < each && room > 0; ++i, --room) {
        // Burst numbers are even and stream numbers odd, and i stays below MostParticles, so no
        // two births share a number: birth 3 with i = 4 gives 6008 in a burst.
        AddParticle(particles, (birth * MostParticles + i) * 2 + stream, age);
      }
    }
  };
  // Without a loop the period exceeds lastBirth, so the division gives 0 and only birth 0 happens.
  if (burst_ > 0) addBirths(loops_ ? std::max(ShortestCycle, duration_) : lastBirth + 1, burst_, 0);
  if (rate_ > 0) addBirths(1 / std::clamp<double>(rate_, 0.001, MostParticles), 1, 1);
  std::ranges::reverse(particles);
  return particles;
}

void Particles::AddParticle(std::vector<Particle>& particles, uint64_t number, double age) const {
  // The draws below come in a fixed order; adding or moving one changes the look of every
  // particle.
  RandomSource random(RandomSource(seed_ + number).Next());
  const auto varied = [&](double most) { return most * (1 - variety_ * random.Real()); };
  const auto within = [&](double width) { return width * (random.Real() - 0.5); };

  const double progress = age / varied(life_);
  // Written as a negation so that NaN, from 0 / 0, is turned away too.
  if (!(progress >= 0 && progress < 1)) return;
  const Vec2 start{within(area_.x), within(area_.y)};
  const Vec2 heading = Transform::Placing({}, {1, 1}, angle_ + within(spread_)).xAxis;

  Particle particle;
  // Solved directly from the age: a gravity of 100 at age 2 lowers y by 200.
  particle.position = start + heading * (varied(speed_) * age) - Vec2{0, gravity_ * age * age / 2};
  particle.size = varied(size_) * std::lerp(1.0, endScale_, progress);
  if (spin_ != 0) particle.rotation = within(360);
  particle.rotation += within(2 * spin_) * age;
  particle.color = colors_.empty() ? White : random.Pick(colors_);
  // With a fade of 0.3, alpha is full until progress 0.7 and half at 0.85.
  if (fade_ > 0) particle.color.a *= static_cast<float>(std::min(1.0, (1 - progress) / fade_));
  particles.push_back(particle);
}

}  // namespace platform
