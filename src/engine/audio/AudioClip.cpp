/*
 * Turns a resource path into a shared clip, either by reading a WAV at once or by checking a
 * recipe and queueing its samples for a worker thread. Load puts the plan into a Synthesis job
 * that the clip and the queue both hold; whoever first moves it from Queued to Running renders it,
 * and the clip then moves the samples out and drops the job. A null job_ therefore means that
 * data_ is final. One mutex guards the queue and its counters, while the job's atomic state
 * decides who renders.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SoundSynth.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

// The samples of one recipe, to be made once: by the worker, or by the thread that needs them
// first.
struct AudioClip::Synthesis {
    // Moves forward only. The plan is read while Running, and other threads may touch the samples
    // only after they have seen Done.
    enum State { Queued, Running, Done };
    std::shared_ptr<const SoundPlan> plan;
    std::vector<std::int16_t> samples;
    std::atomic<int> state{Queued};
};

namespace {
constexpr int kRecipeRate = 44100;

using Job = std::shared_ptr<AudioClip::Synthesis>;

// Worker threads that synthesise queued recipes, started with the first one. At exit they stop
// after the recipe in hand.
class SynthesisWorkers {
  public:
    static SynthesisWorkers& Get() {
        static SynthesisWorkers workers;
        return workers;
    }

    ~SynthesisWorkers() {
        {
            // Only recipes not yet begun are dropped. The threads use this object's members, so
            // they are joined before those are destroyed.
            std::lock_guard lock(mutex_);
            stop_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    void Push(Job job) {
        std::lock_guard lock(mutex_);
        if (threads_.empty()) {
            // One worker, two where there are cores to spare: the game's own thread keeps one.
            const unsigned cores = std::thread::hardware_concurrency();
            const int n = cores >= 4 ? 2 : 1;
            for (int i = 0; i < n; ++i)
                threads_.emplace_back([this] { Run(); });
        }
        queue_.push_back(std::move(job));
        wake_.notify_one();
    }

    void Prioritize(const Job& job) {
        std::lock_guard lock(mutex_);
        if (job->state.load(std::memory_order_acquire) != AudioClip::Synthesis::Queued) return;
        auto it = std::find(queue_.begin(), queue_.end(), job);
        if (it == queue_.end() || it == queue_.begin()) return;
        queue_.erase(it);
        queue_.push_front(job);
    }

    /// Makes the samples now when nobody has begun them, else waits for whoever has.
    void Finish(const Job& job) {
        // Winning the claim leaves the job in the queue; a worker that pops it later fails its own
        // claim and skips it. This also works while the workers are held.
        if (Claim(job)) {
            Make(job);
            return;
        }
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] {
            return job->state.load(std::memory_order_acquire) == AudioClip::Synthesis::Done;
        });
    }

    void WaitForAll() {
        std::unique_lock lock(mutex_);
        if (held_) {
            // Nobody would take them: made here instead.
            std::deque<Job> queue;
            // Taken out under the lock but rendered without it, since Make locks the same mutex. A
            // clip may be read meanwhile and render its own job, hence the claim.
            queue.swap(queue_);
            lock.unlock();
            for (const Job& job : queue)
                if (Claim(job)) Make(job);
            lock.lock();
        }
        // An empty queue is not enough: a worker may have popped the last recipe and still be
        // rendering it.
        done_.wait(lock, [&] { return queue_.empty() && busy_ == 0; });
    }

    void Hold(bool hold) {
        {
            std::lock_guard lock(mutex_);
            held_ = hold;
        }
        wake_.notify_all();
    }

  private:
    static bool Claim(const Job& job) {
        int expected = AudioClip::Synthesis::Queued;
        return job->state.compare_exchange_strong(expected, AudioClip::Synthesis::Running,
                                                  std::memory_order_acq_rel);
    }

    void Make(const Job& job) {
        job->samples = SoundSynth::Render(*job->plan);
        job->plan.reset();
        {
            // The samples are written before the release store, so a thread that sees Done also
            // sees them. Storing under the mutex keeps Finish from checking the state, missing the
            // notify and then sleeping for good.
            std::lock_guard lock(mutex_);
            job->state.store(AudioClip::Synthesis::Done, std::memory_order_release);
        }
        done_.notify_all();
    }

    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                // stop_ ends the wait even while held_ is set, so exit cannot hang on a held
                // queue.
                wake_.wait(lock, [&] { return stop_ || (!held_ && !queue_.empty()); });
                if (stop_) return;
                job = std::move(queue_.front());
                queue_.pop_front();
                // A clip already gone needs no samples; one begun elsewhere is theirs.
                if (job.use_count() == 1 || !Claim(job)) {
                    if (job.use_count() == 1) job->state.store(AudioClip::Synthesis::Done);
                    lock.unlock();
                    // The pop may have emptied the queue, which WaitForAll is waiting for.
                    done_.notify_all();
                    continue;
                }
                // Raised under the same lock as the pop, so WaitForAll never sees an empty queue
                // and busy_ at 0 with a recipe in hand.
                ++busy_;
            }
            Make(job);
            {
                std::lock_guard lock(mutex_);
                --busy_;
            }
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> queue_;
    std::vector<std::thread> threads_;
    int busy_ = 0;
    bool stop_ = false;
    bool held_ = false;
};

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

// Ids start at 1 and are not reused, so a backend's copy of a dead clip cannot be taken for a new
// one's.
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

/// A WAV file as 16-bit samples at its own rate, mono or stereo.
bool LoadWav(const std::string& file, std::vector<std::int16_t>& out, int& channels, int& rate) {
    SDL_AudioSpec wav;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buf, &len)) {
        Debug::LogError("AudioClip: cannot read " + file + ": " + SDL_GetError());
        return false;
    }
    // More than two channels are mixed down to stereo. The rate is the same on both sides of the
    // conversion, so only sample format and channel count change.
    channels = std::min<int>(wav.channels, 2);
    rate = wav.freq;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), wav.freq) < 0) {
        Debug::LogError("AudioClip: unsupported sample format in " + file);
        SDL_FreeWAV(buf);
        return false;
    }
    // SDL converts in place and may need room to grow: 1000 bytes of 8-bit mono with a len_mult of
    // 2 need a 2000-byte buffer and yield 1000 samples.
    std::vector<Uint8> work(static_cast<size_t>(len) *
                            static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::copy(buf, buf + len, work.begin());
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(len);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Debug::LogError("AudioClip: cannot convert " + file);
        return false;
    }
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
    out.resize(static_cast<size_t>(bytes) / sizeof(std::int16_t));
    std::copy(work.begin(), work.begin() + static_cast<long>(out.size() * sizeof(std::int16_t)),
              reinterpret_cast<Uint8*>(out.data()));
    return true;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels,
                     int frequency)
    : name_(std::move(name)),
      data_(std::move(samples)),
      channels_(channels == 2 ? 2 : 1),
      frequency_(frequency > 0 ? frequency : kRecipeRate),
      id_(NextId()) {
    // Stereo samples are interleaved: 88200 of them in two channels are 44100 frames.
    frames_ = static_cast<int>(data_.size()) / channels_;
}

AudioClip::AudioClip(std::string name, std::shared_ptr<Synthesis> job, int frames, int frequency)
    : name_(std::move(name)),
      job_(std::move(job)),
      frames_(frames),
      channels_(1),
      frequency_(frequency > 0 ? frequency : kRecipeRate),
      id_(NextId()) {}

AudioClip::~AudioClip() {
    if (AudioSystem* s = AudioSystem::Instance()) s->ForgetClip(id_);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples,
                                             int channels, int frequency) {
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (Resources::Exists(resourcePath, ".json")) {
        // A bad recipe costs the sound, never the game. Checked here; synthesised by a worker.
        try {
            auto plan = SoundSynth::PlanFile(Resources::PathOf(resourcePath, ".json"), kRecipeRate);
            if (plan && SoundSynth::SampleCount(*plan) > 0) {
                auto job = std::make_shared<Synthesis>();
                // Counted before the plan is moved into the job, because the clip must know its
                // length without the samples.
                const int frames = static_cast<int>(SoundSynth::SampleCount(*plan));
                job->plan = std::move(plan);
                // The clip takes its reference before the push, since a worker discards a job that
                // nobody else holds.
                clip = std::shared_ptr<AudioClip>(
                    new AudioClip(resourcePath, job, frames, kRecipeRate));
                SynthesisWorkers::Get().Push(std::move(job));
            }
        } catch (const std::exception& e) {
            Debug::LogError("AudioClip: cannot make '" + resourcePath + "': " + e.what());
        }
    } else if (Resources::Exists(resourcePath, ".wav")) {
        std::vector<std::int16_t> samples;
        int channels = 1, rate = kRecipeRate;
        if (LoadWav(Resources::PathOf(resourcePath, ".wav").string(), samples, channels, rate))
            clip = Create(resourcePath, std::move(samples), channels, rate);
    } else {
        Debug::LogError("AudioClip: no sound named '" + resourcePath + "' (looked for " +
                        Resources::PathOf(resourcePath, ".json").string() + ")");
    }
    // Failures are cached too, so a missing sound is reported once.
    cache[resourcePath] = clip;
    return clip;
}

void AudioClip::ClearCache() {
    // Forgets failures too, so the next Load of such a path looks for the file again.
    Cache().clear();
}

int AudioClip::samples() const {
    return frames_;
}

void AudioClip::TakeSamples() const {
    // Call only once the state is Done. This changes data_ and job_ without a lock, so ready() and
    // data() of one clip must not run on two threads at once.
    data_ = std::move(job_->samples);
    job_.reset();
}

bool AudioClip::ready() const {
    if (!job_) return true;
    // Never blocks; the first call to see Done also moves the samples into the clip.
    if (job_->state.load(std::memory_order_acquire) != Synthesis::Done) return false;
    TakeSamples();
    return true;
}

const std::vector<std::int16_t>& AudioClip::data() const {
    if (job_) {
        SynthesisWorkers::Get().Finish(job_);
        TakeSamples();
    }
    return data_;
}

void AudioClip::Prioritize() const {
    if (job_) SynthesisWorkers::Get().Prioritize(job_);
}

void AudioClip::WaitForAll() {
    SynthesisWorkers::Get().WaitForAll();
}

void AudioClip::HoldSynthesis(bool hold) {
    SynthesisWorkers::Get().Hold(hold);
}

float AudioClip::length() const {
    return static_cast<float>(samples()) / static_cast<float>(frequency_);
}

}  // namespace engine
